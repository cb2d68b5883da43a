/*
 * Does all its work in OnEnable, which turns _winStatus into a text term and one of two sounds, so
 * the status has to be set before the panel's object becomes active. The refuel part is refreshed
 * only when LocalFuel gives something, because OfferRefuel uses it unchecked.
 */
#include "battle_ui/panels/win_status.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/overlay/radar_system.h"
#include "battle_ui/panels/refuel_offer.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"

namespace vantorra {
namespace {

const char* TermOf(MissionStatus status) {
    switch (status) {
        case MissionStatus::FAILED: return "Mission Failed";
        case MissionStatus::SCORE_LIMIT: return "SCORE_LIMIT_END";
        case MissionStatus::TDM_WIN: return "TDM_WIN";
        case MissionStatus::TDM_DEFEAT: return "TDM_DEFEAT";
        case MissionStatus::TDM_DRAW: return "TDM_DRAW";
        // WIN ends up here, as does any status without a case of its own.
        default: return "Mission Completed";
    }
}

}  // namespace

REGISTER_COMPONENT(UiWinStatus);

void UiWinStatus::Describe(Type<UiWinStatus>& type) {
    DESCRIBE_FIELDS(_winStatus, _missioNStatusText, _winSound, _loseSound, _FuelRectTransform, _RefuelButtonTransform,
                    _RefuelButtonPrice);
}

void UiWinStatus::OnEnable() {
    // A draw and a reached score limit count as not lost, so they play the win sound.
    const bool isLost = _winStatus == MissionStatus::FAILED || _winStatus == MissionStatus::TDM_DEFEAT;
    if (const Asset<Sound>& sound = isLost ? _loseSound : _winSound) PlayAtCamera(sound);
    if (LocalFuel()) OfferRefuel();
    _missioNStatusText->SetTerm(TermOf(_winStatus));
    Object().GetInParents<RadarSystem>()->Show = false;
}

void UiWinStatus::OfferRefuel() {
    const bool isEmpty = LocalFuel()->IsFuelDepleted();
    _FuelRectTransform->SetActive(isEmpty);
    // An empty tank without the means to refuel still shows the fuel notice, but no button.
    _RefuelButtonTransform->SetActive(isEmpty && CanBuyRefuel());
    _RefuelButtonPrice->SetText(std::to_string(KS_PlayerInfo::instance->BattleRefuelPrice));
}

}  // namespace vantorra
