/*
 * Destroys the local pilot's aircraft if it stays out of the battle area too long.
 * ChangeLeaveProcess switches the countdown and refills its timer, and Vehicle_UpdateLeaveProcess
 * shows and lowers it until it ends in Death.
 */
#include "battle_ui/overlay/hud.h"
#include "menu/widgets/alpha_tweens.h"
#include "platform/physics/collider.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/text.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

void ShowCountdown(Hud& overlay, float secondsLeft) {
    const std::string warning = text::ToUpper(text::Translate("RETURN_TO_BATTLE_AREA"));
    // Inactive children are included so that the label is found even while it is hidden.
    const Ref<ui::Text> label = overlay.BackOrDiePanel->Object().GetInChildren<ui::Text>(Include::Inactive);
    label->SetText(text::Format("{0} {1}", warning, math::TruncateToInt(secondsLeft)));
    overlay.SetAutodistructTime(math::RoundToInt(secondsLeft));
}

}  // namespace

void VehShip::ChangeLeaveProcess(bool state) {
    // Other vehicles must not switch the warning on this device's screen.
    if (!_isGlobalPlayer) return;
    mapLeaveProcess = state;
    if (Hud::instance) Hud::instance->ActivateAutodistruct(state);
    ReloadLeaveTimer();
}

void VehShip::Vehicle_UpdateLeaveProcess() {
    if (!mapLeaveProcess || Vehicle_Death) return;
    if (Hud::instance) ShowCountdown(*Hud::instance, _leaveMapTimer);
    _leaveMapTimer -= time::Delta();
    if (_leaveMapTimer > 0) return;
    Death();
    // Clears mapLeaveProcess, so the next update does not call Death again.
    FreeLeaveProcess();
}

void VehShip::FreeLeaveProcess() {
    ReloadLeaveTimer();
    ChangeLeaveProcess(false);
}

void VehShip::OnTriggerEnter(physics::Collider& other) {
    // Touching the map's own trigger is not a crash.
    if (other.Object().Name() != kMapTriggerName) ShipCollide();
}

}  // namespace vantorra
