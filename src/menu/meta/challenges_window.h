#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The window of the daily challenges and the button that opens it. Other screens close it when they take over.
class MainMenuUIChallenges : public Component {
public:
    static inline Ref<MainMenuUIChallenges> Instance;

    Ref<SceneObject> SlotTemplate;
    Ref<SceneObject> Container;
    Ref<SceneObject> Window;
    // These three may be missing: the time to the refresh, the number of open challenges, and "something to claim".
    Ref<ui::Text> TimerCaption;
    Ref<ui::Text> Counter;
    Ref<SceneObject> Marker;

    bool ActiveWindow() const { return Window->IsActiveSelf(); }
    void Switch() { Window->SetActive(!ActiveWindow()); }
    void Close();
    // Does nothing outside the menu.
    static void CloseIfOpen();

    static void Describe(Type<MainMenuUIChallenges>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace vantorra
