/*
 * Keeps a list of the projectiles reported through AddAlert and drops the stale ones in a periodic
 * routine. Both paths end in UpdateAlert, which derives the flag from the list and passes it on to
 * the sound and the HUD.
 */
#include "vehicles/targeting/aircraft_alert_detector.h"

#include "battle_ui/hud/aircraft_hud.h"
#include "core/options/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

constexpr float kCheckPeriod = 0.3F;
constexpr float kAlertVolume = 0.8F;

}  // namespace

REGISTER_COMPONENT(AircraftAlertDetector);

void AircraftAlertDetector::Describe(Type<AircraftAlertDetector>& type) {
    DESCRIBE_FIELDS(Vehicle, _alertSource);
    DESCRIBE_PROPERTIES(_detectedAlert);
}

void AircraftAlertDetector::OnStart() {
    if (Vehicle->_isGlobalPlayer) _vehicleHud = UiPlayerAcircrafthud::Instance;
    StartRoutine(WatchLaunches());
}

void AircraftAlertDetector::AddAlert(Ref<WeapBullet> projectile) {
    _detectedLaunches.Add(projectile);
    UpdateAlert();
}

Routine AircraftAlertDetector::WatchLaunches() {
    for (;;) {
        co_await Seconds(kCheckPeriod);
        // Between two checks the pool may have handed a missile to somebody else.
        _detectedLaunches.RemoveIf([this](const Ref<WeapBullet>& launch) {
            // A projectile with no targeting vehicle stays listed while its object is active. The
            // null test has to come first, as the others read through the reference.
            return !launch || !launch->Object().IsActive() ||
                   (launch->_targetingVehicle && launch->_targetingVehicle != Vehicle) || launch->Vehicle == Vehicle;
        });
        UpdateAlert();
    }
}

void AircraftAlertDetector::UpdateAlert() {
    _detectedAlert = !_detectedLaunches.empty();
    // The flag above is kept for other aircraft too, so HasAlert also answers for them.
    if (!Vehicle->_isGlobalPlayer) return;
    // The setting is read at each update, so switching sound off silences a running warning at the
    // next check.
    if (_alertSource) _alertSource->volume = _detectedAlert && Settings::Instance().SoundEnabled() ? kAlertVolume : 0;
    if (_vehicleHud) _vehicleHud->SetMissileWarning(_detectedAlert);
}

}  // namespace vantorra
