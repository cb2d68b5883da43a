#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class KS_Mission;
class Targetable;

// An arrow that an aircraft carries. It points at the mission's objective or, in a deathmatch, at another target.
class VehicleNavigator : public Component {
public:
    Ref<Targetable> target;
    bool isActivated = true;
    Ref<KS_Mission> Mission;

    void Activate(bool state);
    void DeleteSelf();
    Ref<SceneObject> GetTarget() const { return g; }

    static void Describe(Type<VehicleNavigator>& type);

private:
    void OnPhysicsStep() override;
    void FindOtherTarget();

    Ref<SceneObject> g;
};

}  // namespace vantorra
