/*
 * Waits, one frame at a time, until the game mode has a local player, then derives the unit's team
 * number from that player's team. The number goes to the unit's own player, if it has one, and the
 * side to its marker.
 */
#include "ai/team_tag.h"

#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "platform/ui/marker.h"
#include "vehicles/targeting/targetable.h"

namespace vantorra {
namespace {

void ShowSide(Targetable& target, bool isAlly) {
    ui::Marker& marker = target._hudInfo;
    marker.m_Color = isAlly ? colors::kGreen : colors::kRed;
    // An enemy's marker keeps its other settings; only the colour changes.
    if (!isAlly) return;
    marker.ShowDistance = false;
    marker.ShowDynamically = false;
    marker.Arrow.ShowArrow = false;
    target._isAllyForLocalPlayer = true;
}

}  // namespace

REGISTER_COMPONENT(ArtifitialIntelegenceTeam);

void ArtifitialIntelegenceTeam::Describe(Type<ArtifitialIntelegenceTeam>& type) {
    DESCRIBE_FIELDS(_currentTeam);
    DESCRIBE_PROPERTIES(_team);
}

Routine ArtifitialIntelegenceTeam::WaitingPlayer() {
    log::Info("!!! WaitingPlayer");
    const Ref<GameMode> mode = GameMode::instance;
    // Without a game mode the routine ends here and the team stays 0.
    if (!mode) co_return;
    while (!mode->GlobalPlayer)
        co_await NextFrame();

    const bool isAlly = _currentTeam == AritifitialIntelegenceTeam::ALLY;
    const int localTeam = mode->GlobalPlayer->Team;
    // Teams are 0 and 1: a local player on 1 gets enemies on 0.
    const int enemyTeam = localTeam == 0 ? 1 : 0;
    _team = isAlly ? localTeam : enemyTeam;
    if (const Ref<Player> player = Get<Player>()) player->Team = _team;
    if (const Ref<Targetable> target = Get<Targetable>()) ShowSide(*target, isAlly);
}

}  // namespace vantorra
