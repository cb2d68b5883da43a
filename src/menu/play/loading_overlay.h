#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// A wheel that turns while something loads.
class LoadingEffect : public Component {
public:
    bool isLoading = true;
    float degreesPerSecond = 240;

    static void Describe(Type<LoadingEffect>& type);

private:
    void OnFrame() override;
};

// The overlay that covers the menu from the choice of a battle until its scene has loaded.
class MainMenuUiLoadingBoxBehaviour : public Component {
public:
    Ref<LoadingEffect> _loadingEffect;
    Ref<SceneObject> _loadingPanelRoot;
    Ref<ui::Text> _loadingHeaderText;

    void StateLoading(bool state);
    void StateLoading(const std::string& message, bool state);
    bool IsLoading() const { return _loadingPanelRoot->IsActive(); }

    static void Describe(Type<MainMenuUiLoadingBoxBehaviour>& type);
};

// The countdown of a search for a room. It keeps the screen awake while it is enabled.
class LoadingMenuUI : public Component {
public:
    static inline Ref<LoadingMenuUI> Instance;

    Ref<SceneObject> GyroCalibration;
    Ref<ui::Text> loadingProgress;

    void StartSearchTimer(int seconds);
    // Empties the text, but lets a countdown run on.
    void HideSearchTimer();

    static void Describe(Type<LoadingMenuUI>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine CountDown(int seconds);

    RoutineHandle searchCoroutine;
};

}  // namespace vantorra
