/*
 * Runs the spectator's panel and a plain tournament scoreboard. In each frame UiObserver names the
 * pilot whom the kill camera follows, adds up by team the kills of the pilots that
 * PilotsOfOtherAircraft returns, and writes the totals that have changed to the room's properties.
 * UiTournament reads the same two properties back, so the room is what links the two. Team 0 is
 * shown as Alpha and any other number as Bravo.
 */
#include "battle_ui/panels/observer_panel.h"

#include "battle_ui/cameras/observer_kill_camera.h"
#include "battle_ui/panels/players_log.h"
#include "core/helpers/extension_methods.h"
#include "menu/messages/message_box.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr const char* kAlpha = "<color=green>Team Alpha</color>";
constexpr const char* kBravo = "<color=red>Team Bravo</color>";

relay::PlayerRef PilotOf(Ref<VehShip> vehicle) {
    return vehicle ? vehicle->PilotNetPlayer() : nullptr;
}

int TeamOf(const relay::PlayerRef& player) {
    return player ? GetPropertyAsIntDef(player, CustomProperties::TEAM, 0) : 0;
}

// The kills of a player who has left stay in the total, which therefore never falls.
int NextTotal(int total, int liveSum, int lastSum) {
    // Say the total is 7 and a pilot with 3 kills leaves: the live sum drops from 7 to 4 and the
    // total stays 7. The next kill makes the sum 5, above the last 4, so the total becomes 8. Once
    // the live sum reaches the total, it is taken as it stands.
    if (liveSum >= total) return liveSum;
    return liveSum > lastSum ? total + 1 : total;
}

// The exchange stores the new value and yields the old one in one step, so the room property is
// written on a change and not in every frame. Outside a room the field is still updated.
void Publish(int& total, int value, const char* key) {
    if (std::exchange(total, value) != value && Relay().InRoom()) Relay().CurrentRoom()->SetProperty(key, value);
}

// Reads 0 outside a room, and also while the property holds no integer.
int PublishedTotal(const char* key) {
    return Relay().InRoom() ? Relay().CurrentRoom()->Property(key).IntOr(0) : 0;
}

}  // namespace

REGISTER_COMPONENT(UiTournament);
REGISTER_COMPONENT(UiObserver);

void UiTournament::Describe(Type<UiTournament>& type) {
    DESCRIBE_FIELDS(_teamA, _teamB);
}

void UiTournament::OnFrame() {
    _teamA->SetText(fmt::format("TEAM ALPHA - <color=white>{} </color>", PublishedTotal(room_keys::kTeamA)));
    _teamB->SetText(fmt::format("TEAM BRAVO - <color=white>{} </color>", PublishedTotal(room_keys::kTeamB)));
}

void UiObserver::Describe(Type<UiObserver>& type) {
    DESCRIBE_FIELDS(_playerNameText, _team, _teamA, _TeamB, _block);
    DESCRIBE_OPERATIONS(NextPlayer, PrevPlayer, ChangeToOtherTeam, ChangeBlock);
    DESCRIBE_PROPERTIES(TeamAScores, TeamBScores);
}

void UiObserver::OnStart() {
    _killCamera = Find<ObserverKillCameraBehaviour>();
    _uiTournament = Find<UiTournament>();
    BlockFire();
}

void UiObserver::OnFrame() {
    // Repeated in each frame, so the scoreboard stays hidden here even if something else turns it
    // on; this panel shows the same totals.
    if (_uiTournament) _uiTournament->Object().SetActive(false);
    ShowWatchedPlayer();
    UpdateTotals();
}

void UiObserver::ShowWatchedPlayer() {
    const relay::PlayerRef player = PilotOf(_killCamera->_currentPlayerTarger);
    _playerNameText->SetText(player ? player->Name() : "");
    _team->SetText(TeamOf(player) != 0 ? kBravo : kAlpha);
}

void UiObserver::UpdateTotals() {
    int sumA = 0;
    int sumB = 0;
    for (const relay::PlayerRef& pilot : PilotsOfOtherAircraft()) {
        // TeamOf answers 0 for a missing property, so without this check a pilot who has no team
        // yet would count for Alpha.
        if (!pilot->Properties().Contains(ToString(CustomProperties::TEAM))) continue;
        (TeamOf(pilot) != 0 ? sumB : sumA) += GetPropertyAsIntDef(pilot, CustomProperties::FRAG_SCORE, 0);
    }
    // The exchange hands NextTotal the sum of the previous frame and keeps this frame's sum for
    // the next. A kill is therefore seen as a rise just once.
    SetTeamAScores(NextTotal(_teamAScores, sumA, std::exchange(_teamAScoresLast, sumA)));
    SetTeamBScores(NextTotal(_teamBScores, sumB, std::exchange(_teamBScoresLast, sumB)));
    _teamA->SetText(fmt::format("{} {}", kAlpha, _teamAScores));
    _TeamB->SetText(fmt::format("{} {}", kBravo, _teamBScores));
}

void UiObserver::SetTeamAScores(int scores) {
    Publish(_teamAScores, scores, room_keys::kTeamA);
}

void UiObserver::SetTeamBScores(int scores) {
    Publish(_teamBScores, scores, room_keys::kTeamB);
}

void UiObserver::NextPlayer() {
    _killCamera->NextPlayerTarget();
}

void UiObserver::PrevPlayer() {
    _killCamera->PrevPlayerTarget();
}

void UiObserver::ChangeToOtherTeam() {
    const Ref<MainMenuUiMessageBox> messageBox = Find<MainMenuUiMessageBox>();
    if (!messageBox) return;
    messageBox->ShowMessageBox(text::Translate("WARNING"), "Перекинуть этого игрока в противоположную команду?",
                               MainMenuUiMessageBoxType::MessageChoose, WhileAlive([this] { OnChoose(); }), {}, true);
}

void UiObserver::OnChoose() {
    // The watched aircraft is looked up when the answer arrives, and nothing happens if it has no
    // pilot by then. The subtraction swaps the two team numbers: 0 becomes 1, and 1 becomes 0.
    const Ref<VehShip> watched = _killCamera->_currentPlayerTarger;
    if (const relay::PlayerRef pilot = PilotOf(watched)) watched->ChangeTeam(1 - TeamOf(pilot));
}

void UiObserver::BlockFire() {
    // Unlike ChangeBlock, this never lifts a block: if fire is already held when the panel starts,
    // it just brings the button's text up to date.
    if (!VehShip::IsBlockedFire()) GameMode::LocalVehicle()->BlockFire();
    UdpateBlockButton();
}

void UiObserver::ChangeBlock() {
    GameMode::LocalVehicle()->BlockingFire(!VehShip::IsBlockedFire());
    UdpateBlockButton();
}

void UiObserver::UdpateBlockButton() {
    _block->SetText(VehShip::IsBlockedFire() ? "БЛОК ОРУЖИЯ: <color=green>ВКЛЮЧЕН</color>"
                                             : "БЛОК ОРУЖИЯ: <color=red>ВЫКЛЮЧЕН</color>");
}

}  // namespace vantorra
