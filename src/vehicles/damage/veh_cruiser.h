#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Shows an effect where a vessel of the scenery loses its last hit point.
class VehCruiser : public Component {
public:
    Ref<SceneObject> _effectDeath;

    void Death();

    static void Describe(Type<VehCruiser>& type);
};

}  // namespace vantorra
