#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace vantorra {
struct SceneLoad;
namespace ui {
class Slider;
class Text;
}  // namespace ui

// The entry screen of the connection scene: the choice between the cloud save and guest play, and the progress bar.
// The connection component moves it from stage to stage.
class MainMenuHud : public Component {
public:
    enum class Stage { netConnection, googleplay, levelLoading };

    static inline Ref<MainMenuHud> instance;
    static inline bool firstLoading = true;

    Stage stage = Stage::netConnection;
    float curLoadingPercent = 0;
    std::shared_ptr<SceneLoad> async;

    Ref<SceneObject> loginPanel;
    Ref<ui::Text> loginCloudText;
    Ref<ui::Text> _loadingStatus;
    Ref<ui::Text> _loadingProc;
    Ref<ui::Slider> _loadingProgressbar;
    Ref<SceneObject> _loadingWin;

    bool _skipSecondTimer = false;
    float _enterSecondTimer = 15;
    float _enterTimer = 2;
    float _enterThirdTimer = 2;
    std::string _startLevel = "Zizeri";

    Routine LoadNewLevel(std::string levelName);
    void UseGooglePlayButton();
    void UseGuestButton();
    // Enters `_startLevel` by hand, without the connection component.
    void EndConnection();

    static void Describe(Type<MainMenuHud>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnFrame() override;

    void CloseLoginPanel();
    void StepManualEnter();
    void EaseProgress();
    void ShowProgress(float fraction);

    bool _buttonPressed = false;
    bool _enterProcess = false;
};

}  // namespace vantorra
