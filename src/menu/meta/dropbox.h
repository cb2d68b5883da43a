#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// The drawer of further buttons that slides in from the left edge of the main screen.
class MainMenuDropbox : public Component {
public:
    static inline Ref<MainMenuDropbox> Instance;

    // In widths of the drawer a second.
    float Speed = 1;
    // The entry that is offered only while there are bonuses left to take.
    Ref<SceneObject> bonuses;

    // Also turns it round in mid-slide.
    void Toggle();
    void ForceHide();
    bool IsVisible() const { return _inWork || _show; }
    void SetX(float x);

    static void Describe(Type<MainMenuDropbox>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { ForceHide(); }
    void OnFrame() override;

    bool _inWork = false;
    bool _show = false;
};

}  // namespace vantorra
