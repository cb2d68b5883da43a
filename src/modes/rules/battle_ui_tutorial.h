#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Names the HUD controls that the training flight hides and reveals one by one.
class BattleUITutorial : public Component {
public:
    static inline Ref<BattleUITutorial> Instance;

    Ref<SceneObject> rocket;
    Ref<SceneObject> cannon;
    Ref<SceneObject> flares;
    Ref<SceneObject> rocketCount;
    Ref<SceneObject> altitudeButtons;
    Ref<SceneObject> controlTypeButton;
    Ref<SceneObject> controlsType;

    static void Describe(Type<BattleUITutorial>& type);

private:
    void OnCreate() override { Instance = this; }
};

}  // namespace vantorra
