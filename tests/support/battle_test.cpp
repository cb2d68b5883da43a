/*
 * Builds a small battle for tests and plays a second client in the same process. StartBattle()
 * opens the scene and waits for the local pilot. The Add functions come after it, as they need its
 * managers, templates and room. Whatever the peer does travels through the relay server, so each
 * such step ends in AwaitPeersMessages(), which returns once this client has handled it.
 */
#include "support/battle_test.h"

#include <atomic>

#include "ai/bots/bot_manager.h"
#include "ai/brains/brain.h"
#include "ai/spawn_points.h"
#include "modes/game_mode.h"
#include "net/net_game.h"
#include "net/network_manager.h"
#include "net/network_player.h"
#include "net/player.h"
#include "platform/content/library.h"
#include "platform/input/feed.h"
#include "platform/render/screen.h"
#include "platform/web/back_end.h"
#include "protocol/messages.h"
#include "vehicles/power_ups/power_up_manager.h"

namespace vantorra {
namespace {

constexpr const char* kArena = R"(
Rig: {template: BattleRig}
MapTrigger: {tag: MapTrigger, scale: 3000, BoxCollider: {isTrigger: true}}
SpawnPoints:
  SpawnPointSystem: {}
  children: {Middle: {SpawnPoint: {}}}
)";

constexpr const char* kDummy = R"(
test/Dummy:
  template: enemy/Aircraft
  with: {hp: 1000}
  AircraftAritifitialInteligence: {enabled: false}
)";

// Peers' vehicles appear here, well away from the pilot at the origin.
constexpr Vec3 kOutOfTheWay{0, 0, -900};

// Past the first second, in which an aircraft does not steer, and past the grace for collisions.
constexpr float kSettleSeconds = 1.6F;

}  // namespace

void BattleTest::StartBattle(RoundType round, const std::string& scenery) {
    AddTemplates(kDummy);
    OpenWithPersistent(kArena + scenery);
    Find<kSNetGame>()->developerRoundType = round;
    // These settings go in before the first frames run: no bots join on their own, no power-ups
    // drop, and a mouse in the middle of the screen does not steer.
    BotManager::Instance->SetEnabled(false);
    PowerUpManager::Instance->chanceForNothing = 1;
    input::FeedMouseMove(Vec2(Screen::Width(), Screen::Height()) / 2.0F);
    // The vehicle can exist before its ship is set, so both are awaited. On failure the macro
    // leaves only this function, with `pilot` still unset.
    ASSERT_TRUE(RunUntil([] { return GameMode::LocalVehicle() && GameMode::LocalVehicle()->_ship; }));
    pilot = GameMode::LocalVehicle();
    RunFor(kSettleSeconds);
}

void BattleTest::JoinPeersBattle(RoundType round) {
    peer = std::make_unique<RelayPeer>(web::Server(), "Peer");
    // The room has to exist before StartBattle(), so that this client joins it and does not become
    // its master.
    peer->Create({.name = "Peer's room", .maxPlayers = 8, .properties = {{"prop", round}}});
    StartBattle(round);
}

Ref<VehShip> BattleTest::AddDummy(Vec3 position) {
    const Ref<VehShip> dummy =
        Instantiate(content::FindTemplate("test/Dummy"), position, math::kIdentity)->Get<VehShip>();
    Step(2);
    return dummy;
}

Ref<VehShip> BattleTest::AddBot(Vec3 position) {
    BotManager::Instance->SpawnOneBot();
    // A new player goes to the end of the list, so this holds only right after the spawn.
    const Ref<VehShip> bot = NetworkManager::Instance->Players.back()->Vehicle;
    bot->_ai->SetEnabled(false);
    Step();
    bot->Object().SetPosition(position);
    Step(2);
    return bot;
}

Ref<VehShip> BattleTest::SpawnAsPeer(const std::string& templateName, ValueList data, relay::Tenure tenure) {
    // View ids come in one block per actor. With the counter raised first, an actor with id 2 uses
    // 2 * kViewIdsPerActor + 1, then + 2, and so on.
    const int viewId = (*peer)->LocalPlayer()->Id() * protocol::kViewIdsPerActor + ++_peersViews;
    (*peer)->SendToRoom({protocol::Spawn{
        .viewId = viewId, .templateName = templateName, .position = kOutOfTheWay, .data = data, .tenure = tenure}});
    AwaitPeersMessages();
    return relay::View::Find(viewId)->Get<VehShip>();
}

Ref<VehShip> BattleTest::AddPeersBot() {
    // The last value lies just past the highest actor id, so it cannot match a human player.
    return SpawnAsPeer("bot/Power1", {0, 1, 2, protocol::kLastActorId + 1}, relay::Tenure::Room);
}

Ref<VehShip> BattleTest::AddPeer(Vec3 position) {
    // After JoinPeersBattle() the peer is already in the room and is used again.
    if (!peer) {
        peer = std::make_unique<RelayPeer>(web::Server(), "Peer");
        peer->Join(Relay().CurrentRoom()->Name());
    }
    const Ref<VehShip> copy = SpawnAsPeer("PlayerVehicle", {0}, relay::Tenure::Creator);
    // The peer sends no state, so the copy is told here where to stay.
    copy->Get<kSNetworkPlayer>()->correctPlayerPos = position;
    copy->Object().SetPosition(position);
    CallAsPeer(copy, "Vehicle_SetShip_MP", {"midge"});
    CallAsPeer(copy, "Vehicle_WeaponSetPrimary_MP", {"cannon_1"});
    CallAsPeer(copy, "Vehicle_WeaponSetSecondary_MP", {"missile_4"});
    return copy;
}

// Needs a vehicle with a network view, so one from AddDummy() will not do.
void BattleTest::CallAsPeer(Ref<VehShip> vehicle, const std::string& name, ValueList arguments) {
    (*peer)->SendToRoom({protocol::Call{.viewId = vehicle->NetView()->ViewId(), .name = name, .arguments = arguments}});
    AwaitPeersMessages();
}

// Messages keep their order, so all earlier ones have arrived when this mark has. Game time stands still meanwhile.
void BattleTest::AwaitPeersMessages() {
    // A fresh number each time, so a mark left from an earlier call cannot end the wait. The first
    // is 1, as a missing property reads as 0.
    const int mark = ++_lastPeerMark;
    (*peer)->CurrentRoom()->SetProperty("mark", mark);
    const auto dispatch = [this] {
        (*peer)->Dispatch();
        Relay().Dispatch();
    };
    ASSERT_TRUE(Eventually(dispatch, [mark] { return Relay().RoomProperties().Get("mark").IntOr(0) == mark; }));
    Step();
}

int BattleTest::CountLogged(const std::function<void()>& action, std::string_view text) {
    // Atomic because lines may be logged on other threads. A line counts once, however often it
    // holds the text.
    std::atomic<int> count = 0;
    const int listener = log::Listen([&](log::Level, std::string_view line) { count += line.find(text) != line.npos; });
    action();
    log::Unlisten(listener);
    return count;
}

}  // namespace vantorra
