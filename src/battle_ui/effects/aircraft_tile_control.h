#pragma once

#include "platform/render/layer_set.h"
#include "platform/scene/component.h"

namespace vantorra {
class ParticleEmitter;
class VehShip;

// Whips up spray under an aircraft that flies low over water.
class AircraftTileControl : public Component {
public:
    bool EnableTile = true;
    Ref<VehShip> _vehicle;
    LayerSet _shootrayMask;
    Ref<ParticleEmitter> WaterTile;

    static void Describe(Type<AircraftTileControl>& type);

private:
    void OnStart() override;
    Routine Watch();
    bool ProbeForWater();
};

}  // namespace vantorra
