// Commands that read the lobby, the room and its players, and set a room up.
#include "drive/probe.h"
#include "meta/tournament/tournament.h"
#include "modes/game_mode.h"
#include "platform/base/strings.h"
#include "platform/relay/client.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"

namespace vantorra::drive {
namespace {

using Players = List<relay::PlayerRef>;

// In the order of their actor ids, which is the same on every client.
Players PlayersCalled(const std::string& who) {
    Players players = Relay().Players();
    // The predicate names those to drop, so its tests are reversed. The fixed words come before
    // the comparison with names, and team1 keeps players whose TEAM reads as 1.
    players.RemoveIf([&](const relay::PlayerRef& player) {
        if (who == "me") return !player->IsLocal();
        if (who == "bots" || who == "humans") return player->IsInjected() != (who == "bots");
        if (who.starts_with("team")) return player->Property("TEAM").ToText() != who.substr(4);
        return who != "all" && player->Name() != who;
    });
    std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return players;
}

Value Read(const relay::NetPlayer& player, const std::string& key) {
    // Name and master come from the player itself; any other key is looked up among its
    // properties.
    if (key == "name") return player.Name();
    if (key == "master") return player.IsMaster();
    return player.Property(key);
}

Value ReadPlayers(const std::string& subject) {
    // The parts are who, key and an optional sum, so team1.KEY.sum adds up KEY over that team.
    const List<std::string> path = strings::Split(subject, '.');
    const Players players = PlayersCalled(path[0]);
    if (path[1] == "count") return players.Count();

    int sum = 0;
    List<std::string> each;
    for (const relay::PlayerRef& player : players) {
        const Value value = Read(*player, path[1]);
        // A single player's value is returned as it is and keeps its type. With a third part the
        // loop goes on, so that sum works for one player too.
        if (players.Count() == 1 && path.Count() == 2) return value;
        // A value that is no integer adds nothing to the sum.
        sum += value.IntOr(0);
        each.Add(value.ToText());
    }
    if (path.Count() > 2 && path[2] == "sum") return sum;
    // Several players give one text in actor order, such as 3,0,5. When nobody matches, the empty
    // value reads as "none", while count and sum give 0.
    return players.empty() ? Value() : Value(strings::Join(each, ","));
}

Value ReadRoom(const std::string& key) {
    // Outside a room there is no name to read, so a script sees "none" and can wait for the room
    // with the same probe.
    if (key == "name") return Relay().InRoom() ? Value(Relay().CurrentRoom()->Name()) : Value();
    if (key == "listed") return static_cast<int>(Relay().RoomList().size());
    return Relay().RoomProperties().Get(key);
}

void SetRoom(Driver&, const Words& words) {
    Relay().CurrentRoom()->SetProperty(words.Text(0), strings::ParseInt(words.Text(1)));
}

// An aircraft that nobody flies cruises off the map, and a script that waits for others cannot tell for how long.
void Protect(Driver& driver, const Words&) {
    // The place is taken once, when the command runs, so the local vehicle must exist by then. The
    // vehicle is looked up again each frame, so a later one is also held at that place, and
    // nothing happens while there is none.
    driver.EveryFrame("protect", [place = GameMode::LocalVehicle()->Object().Position()] {
        const Ref<VehShip> vehicle = GameMode::LocalVehicle();
        if (!vehicle) return;
        vehicle->Object().SetPosition(place);
        vehicle->Get<FireableObjects>()->Invincible = true;
    });
}

void BeTournamentEdition(Driver&, const Words&) {
    // This is a global setting that lasts for the rest of the process. The command is registered
    // as needing no scene, so a script can give it before the game is started.
    TournamentBuildType::Type = TournamentBuildTypeEnum::TOURNAMENT;
}

// The chain goes on only while each registration returns true, so the commands are added last and
// depend on both probes.
const bool kAdded =
    AddProbe("room", "KEY|name|listed (the number of rooms in the lobby)", ReadRoom) &&
    AddProbe("player", "me|all|humans|bots|team0|team1|NAME.KEY|name|master|count[.sum]", ReadPlayers) &&
    AddCommands(
        {{"set room", "KEY INTEGER: writes a property of the room", SetRoom},
         {"protect aircraft", ": from now on it stays where it is, and no hit hurts it", Protect},
         {"tournament edition", ": behaves as the build with VANTORRA_TOURNAMENT does", BeTournamentEdition, false}});

}  // namespace
}  // namespace vantorra::drive
