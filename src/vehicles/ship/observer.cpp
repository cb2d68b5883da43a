/*
 * Switches a vehicle between flying and observing. SetIsObserver stores the flag and has
 * ChangeObserver called on all devices; the call carries no value, so each device applies its own
 * _isObserver. Copies elsewhere learn the new value from the pilot's kObserver property through
 * FollowObserver, which then runs ChangeObserver again.
 */
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/cameras/observer_behaviour.h"
#include "battle_ui/hud/hud_system_controller.h"
#include "battle_ui/overlay/hud.h"
#include "menu/messages/message_box.h"
#include "net/custom_properties.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

void WarnOfNobodyToWatch() {
    const Ref<MainMenuUiMessageBox> box = Find<MainMenuUiMessageBox>();
    if (!box) return;
    box->ShowMessageBox(text::Translate("WARNING"), "Cant start observer, playes list is empty",
                        MainMenuUiMessageBoxType::Message, nullptr, nullptr, false);
}

void SwitchPilotView(VehShip& vehicle, bool observes) {
    if (Hud::instance) Hud::instance->SetEnableDraw(observes, observes, false);
    if (vehicle.cameraControl) vehicle.cameraControl->Object().SetActive(!observes);
    if (const Ref<ObserverBehaviour> observer = Find<ObserverBehaviour>()) {
        observes ? observer->NextPlayerObserver() : observer->StopObserve();
    }
    if (vehicle.HudSystem) vehicle.HudSystem->SetIsObserver(observes);
}

}  // namespace

void VehShip::SetIsObserver(bool isObserver) {
    _isObserver = isObserver;
    OnObserveChanged();
}

void VehShip::OnObserveChanged() {
    const Ref<ObserverBehaviour> observer = Find<ObserverBehaviour>();
    // Checked before anything is sent: the flag is taken back, so a failed start is not passed on
    // to other devices. Leaving observation needs no such test.
    if (_isGlobalPlayer && _isObserver && !(observer && observer->CanStartKillCam())) {
        WarnOfNobodyToWatch();
        _isObserver = false;
        return;
    }
    _view->Call(&VehShip::ChangeObserver, relay::To::All);
}

void VehShip::ChangeObserver(const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    Vehicle_TargetControl_DeleteMeFromTargets();
    RenderStatus(!_isObserver && !Vehicle_Death);
    if (!_isGlobalPlayer) return;

    // Otherwise the ship could stay a child of the carrier, with a release still pending.
    if (GetLanding()) AbandonLanding();
    // Has to follow RenderStatus, which may have switched this collider on again.
    DisableOwnCollider();
    Vehicle_FlushWeapons();
    Vehicle_StreakFxEnable(!_isObserver);
    SwitchPilotView(*this, _isObserver);
    // Only this key is sent: the rest of the table still holds the scores of the spawn.
    networkHash[player_keys::kObserver] = _isObserver;
    Relay().LocalPlayer()->SetProperty(player_keys::kObserver, _isObserver);
}

void VehShip::FollowObserver(bool observes) {
    // FollowPilotProperties calls this frame after frame, so an unchanged value must end here.
    if (observes == _isObserver) return;
    _isObserver = observes;
    ChangeObserver();
    if (const Ref<Targetable> targetable = Get<Targetable>(); targetable && !observes) targetable->SetEnabled(true);
}

}  // namespace vantorra
