#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {

// Saves pictures for store pages at a key's press: the main camera alone at any size, or the screen as it is shown.
// Either can repeat until its key is pressed again.
class HiResScreenShots : public Component {
public:
    int resWidth = 1920;
    int resHeight = 1080;
    int enlarge = 1;
    bool TransparentHires = false;
    // 0 for one picture a press.
    int AutoRepeatSeconds = 0;
    // The keys' names.
    std::string screenshotHiRes = "PageUp";
    std::string screenshotViewPort = "PageDown";

    static std::string ScreenShotName(int width, int height);
    static std::string ScreenShotWIthUIName(int width, int height);

    static void Describe(Type<HiResScreenShots>& type);

private:
    void OnAfterFrame() override;
    bool Toggle(bool& mode);
    Routine ShootCamera();
    Routine ShootScreen();

    bool takeHiResShot = false;
    bool takeHiResShotUI = false;
    RoutineHandle _shooting;
};

}  // namespace vantorra
