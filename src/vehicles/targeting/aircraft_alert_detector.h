#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class AudioSource;
class UiPlayerAcircrafthud;
class VehShip;
class WeapBullet;

// Keeps track of the guided projectiles that home on an aircraft, and warns this device's pilot of them.
class AircraftAlertDetector : public Component {
public:
    Ref<VehShip> Vehicle;
    Ref<UiPlayerAcircrafthud> _vehicleHud;
    bool _detectedAlert = false;
    Ref<AudioSource> _alertSource;
    List<Ref<WeapBullet>> _detectedLaunches;

    void AddAlert(Ref<WeapBullet> projectile);
    bool HasAlert() const { return _detectedAlert; }
    // The warning follows at the next periodic check.
    void ClearRockets() { _detectedLaunches.clear(); }

    static void Describe(Type<AircraftAlertDetector>& type);

private:
    void OnStart() override;
    Routine WatchLaunches();
    void UpdateAlert();
};

}  // namespace vantorra
