#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Keeps the one-time bonuses out of sight on iPhones until their release date.
class iOSMainMenuLogic : public Component {
public:
    static inline bool NeedToHideElementsOnIOS = false;

    Ref<SceneObject> BonusesButton;

    static void Describe(Type<iOSMainMenuLogic>& type);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace vantorra
