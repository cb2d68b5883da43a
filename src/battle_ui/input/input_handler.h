#pragma once

#include "core/options/settings.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class StickControl;
class VehShip;

// Turns the player's hands into the local aircraft's controls. Sticks, tilt or a gamepad become `Movement` and
// `Aiming`, which the local participant reads; the HUD's buttons write the aircraft's control fields directly.
class InputHandler : public Component {
public:
    static inline Ref<InputHandler> Instance;

    Ref<StickControl> _left;
    Ref<StickControl> _right;
    Ref<ui::Button> PressTolandingButton;
    // A double tap inside one of these does not light the afterburner.
    List<Ref<ui::Box>> lockTapElements;
    float minMovement = 5;

    Vec2 Movement;
    Vec2 Aiming;
    // Cleared by the aircraft once it has levelled its pitch.
    bool requireResetLook = false;

    // Takes up the stored control scheme, and the present tilt as level.
    void Init();
    void SetupVehicle(Ref<VehShip> vehicle);
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool enabled);

    void ShootState(bool state);
    void MissilesState(bool state);
    void OnMissilesFire();
    void OnFlaresFire();
    void OnBackupFire();
    void ControlUp(bool state);
    void ControlDown(bool state);
    void OnLandingPressed();
    void ResetAiming();
    void OnChangeForsageSpeed(int stage);

    static void Describe(Type<InputHandler>& type);

private:
    static constexpr int kNoFinger = -1;

    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;

    void ChangeEnableSticks();
    void ApplyVerticalDirection();
    void CheckTaps();
    bool IsInLockZone(Vec2 position) const;
    void ReadTouch();
    void ReadTilt();
    void ReadGamepad();

    Ref<VehShip> _vehice;
    float startAccelerationZ = 0;
    Settings::ControlTypeEnum controlType{};
    bool up = false;
    bool down = false;
    bool isEnabled = true;
    int swipeID = kNoFinger;
    Vec2 startPos;
    float buttonCooler = 0;
};

}  // namespace vantorra
