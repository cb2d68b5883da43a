/*
 * Moves a spray emitter to the surface below the aircraft and shows it only over water. A routine
 * started in OnStart probes four times a second instead of on every frame.
 */
#include "battle_ui/effects/aircraft_tile_control.h"

#include "platform/physics/physics.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kProbeSeconds = 0.25F;
constexpr float _shootrayDistance = 20;

}  // namespace

REGISTER_COMPONENT(AircraftTileControl);

void AircraftTileControl::Describe(Type<AircraftTileControl>& type) {
    DESCRIBE_FIELDS(EnableTile, _vehicle, _shootrayMask, WaterTile);
}

void AircraftTileControl::OnStart() {
    WaterTile->Object().SetActive(false);
    StartRoutine(Watch());
}

Routine AircraftTileControl::Watch() {
    // When the spray is enabled, this condition also ensures that the vehicle exists, which
    // ProbeForWater relies on.
    while (!EnableTile || _vehicle) {
        WaterTile->Object().SetActive(EnableTile && ProbeForWater());
        co_await Seconds(kProbeSeconds);
    }
}

bool AircraftTileControl::ProbeForWater() {
    const auto hit = physics::CastRay(Object().Position(), -math::kUp, _shootrayDistance, _shootrayMask.mask);
    if (!hit) return false;
    // The emitter moves to whatever was hit, but stays hidden unless that is tagged as water and
    // the vehicle is alive.
    WaterTile->Object().SetPosition(hit->point);
    return hit->collider->Object().Tag() == "Water" && !_vehicle->Vehicle_GetDeathStatus();
}

}  // namespace vantorra
