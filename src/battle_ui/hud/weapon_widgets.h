#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Animator;
class WeapBulletTVCamera;

// One weapon's count and reload. Both dim while it reloads, and the count turns red when nothing is left.
class UiReloadingWidget : public Component {
public:
    Ref<ui::Text> ReloadingTextTitle;
    Ref<ui::Image> ReloadingImageFilled;

    // `empty` shows from the next refresh on.
    void Input(std::string text, float procent, bool empty);
    float ReloadProcent() const { return _reloadProcent; }
    void SetReloadProcent(float procent);

    static void Describe(Type<UiReloadingWidget>& type);

private:
    void OnStart() override;

    float _reloadProcent = 0;
    bool _isEmpty = false;
    Color ReloadingImageDefaultColor;
    Color ReloadingTextDefaultColor;
};

// Switches the animated highlight of a HUD button.
class HighlighterUi : public Component {
public:
    bool _stateAsDefault = false;
    Ref<Animator> _animator;

    bool State() const { return _state; }
    void SetState(bool state);
    void SetHighLight(bool state);

    static void Describe(Type<HighlighterUi>& type);

private:
    void OnStart() override;

    bool _state = false;
};

// Shows the seeker's frame while the player looks through a guided missile.
class UiPlayerTVMissileController : public Component {
public:
    Ref<SceneObject> TVMissileRoot;

    void SetCurrentCamera(Ref<WeapBulletTVCamera> camera);

    static void Describe(Type<UiPlayerTVMissileController>& type);

private:
    void OnFrame() override;

    Ref<WeapBulletTVCamera> _currentTVCamera;
};

}  // namespace vantorra
