/*
 * Collects the pilots of the aircraft in GameMode's target list and draws them as a log of names
 * and kills. PlayersLog throws its lines away and builds new ones in each frame, so nothing has to
 * track who joined, left or scored. UiObserver counts its totals over the same list of pilots.
 */
#include "battle_ui/panels/players_log.h"

#include "core/helpers/extension_methods.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "platform/relay/net_player.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

int KillsOf(const relay::PlayerRef& player) {
    return GetPropertyAsIntDef(player, CustomProperties::FRAG_SCORE, 0);
}

}  // namespace

List<relay::PlayerRef> PilotsOfOtherAircraft() {
    List<relay::PlayerRef> pilots;
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        // Entries may be null or have no vehicle; both are passed over, as is an aircraft without
        // a pilot.
        const Ref<VehShip> vehicle = target ? target->GetVehicle() : nullptr;
        if (!vehicle || vehicle == GameMode::LocalVehicle()) continue;
        if (const relay::PlayerRef pilot = vehicle->PilotNetPlayer()) pilots.Add(pilot);
    }
    return pilots;
}

REGISTER_COMPONENT(PlayerLogLine);
REGISTER_COMPONENT(PlayersLog);

void PlayerLogLine::Describe(Type<PlayerLogLine>& type) {
    DESCRIBE_FIELDS(PlayerName, PlayerScores);
}

void PlayerLogLine::SetPlayer(const relay::PlayerRef& player) {
    if (!player) return;
    PlayerName->SetText(player->Name());
    const Value team = GetPropertyDef(player, CustomProperties::TEAM, {});
    // A pilot without a team keeps the colour that the line was created with.
    if (!team.IsNull()) PlayerName->color = team.IntOr(0) != 0 ? colors::kRed : colors::kGreen;
    PlayerScores->SetText("- " + std::to_string(KillsOf(player)));
}

void PlayersLog::Describe(Type<PlayersLog>& type) {
    DESCRIBE_FIELDS(scroll, reference);
}

void PlayersLog::OnFrame() {
    // The exchange empties the list before the old lines are destroyed, so no stale line stays in
    // it.
    for (const Ref<PlayerLogLine>& line : std::exchange(_logLines, {})) {
        if (line) DestroyAtOnce(line->Object());
    }
    List<relay::PlayerRef> players = PilotsOfOtherAircraft();
    // Stable, so pilots with equal kills keep the order of the target list.
    std::stable_sort(players.begin(), players.end(),
                     [](const relay::PlayerRef& a, const relay::PlayerRef& b) { return KillsOf(a) < KillsOf(b); });
    for (const relay::PlayerRef& player : players) {
        const Ref<SceneObject> line = Instantiate(reference, scroll);
        // The copy is taken from a reference that OnStart switched off, so it has to be switched
        // on.
        line->SetActive(true);
        _logLines.Add(line->Get<PlayerLogLine>());
        _logLines.back()->SetPlayer(player);
    }
}

}  // namespace vantorra
