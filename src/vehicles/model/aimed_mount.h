#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class VehShip;

// Keeps a fire point on its vehicle's line of aim. The model under it dips its nose with the throttle and banks into a
// strafe, which would otherwise send every shot without a target wide of the crosshair.
class AimedMount : public Component {
public:
    // A child that is to stay in line with the model, such as the rack that the missiles hang on.
    Ref<SceneObject> fixedPart;

    static void Describe(Type<AimedMount>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<VehShip> _vehicle;
};

}  // namespace vantorra
