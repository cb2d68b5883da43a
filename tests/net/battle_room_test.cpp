/*
 * Puts the game and Ann, a bare relay client, into one room and checks how the battle scene
 * answers what comes over the network. Enter() settles who creates the room, and so who is master,
 * before the scene opens. Ann then sends properties, calls, spawns or state packets, and CatchUp()
 * steps the game until it has handled them, after which a test reads the game's objects. The tests
 * cover bots, a change of master, copies of vehicles, remote calls, the end of a round and two
 * chats.
 */
#include <gmock/gmock.h>

#include "ai/bots/bot_equip.h"
#include "ai/bots/bot_manager.h"
#include "ai/carrier/mothership.h"
#include "ai/vessels/vessel.h"
#include "core/helpers/extension_methods.h"
#include "menu/messages/exit_box.h"
#include "modes/leave_battle.h"
#include "net/chat/chat_behaviour.h"
#include "net/chat/older_chatbox.h"
#include "net/chat/simple_chatbox.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/network_player.h"
#include "net/player.h"
#include "platform/content/library.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui.h"
#include "platform/web/back_end.h"
#include "support/hands.h"
#include "support/relay_peer.h"
#include "support/scene_test.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using namespace protocol;
using enum CustomProperties;
using testing::ElementsAre;

// These calls still travel as `[[values], ""]`, as every peer sends and expects them: the text must be passed.
template <auto kMember, class... Arguments>
concept Callable = requires(relay::View& view, Arguments... arguments) {
    view.Call(kMember, relay::To::All, arguments...);
};
// Both halves count: the call with the text must compile and the same call without it must not, so
// a forgotten text stops the build.
static_assert(Callable<&VehShip::ChangeTeamMP, ValueList, const char*> && !Callable<&VehShip::ChangeTeamMP, ValueList>);
static_assert(Callable<&Mothership::SetLandingShip_MP, ValueList, const char*> &&
              !Callable<&Mothership::SetLandingShip_MP, ValueList>);
static_assert(Callable<&VehicleAI::DamageVehicle_MP, ValueList, const char*> &&
              !Callable<&VehicleAI::DamageVehicle_MP, ValueList>);

// The real battle scene in a room that Ann, a bare client, shares with the game.
class BattleRoom : public SceneTest {
protected:
    // Who creates the room. The creator gets actor id 1 and the one who joins gets 2, and the
    // tests look players up by these ids.
    enum class Master { Game, Ann };

    // The order matters: the room must exist before the second side joins, and the game must be in
    // it before the scene opens, so that the scene starts with the room's properties in place.
    void Enter(Master master, relay::RoomSettings room) {
        room.name = "r";
        ann.emplace(web::Server(), "Ann");
        // Ann's waits step the game, which would otherwise stand still while she waits for it.
        ann->meanwhile = [this] { Step(); };
        Relay().Connect(kGameVersion);
        Relay().Dispatch();
        if (master == Master::Ann) ann->Create(room);
        master == Master::Ann ? Relay().JoinRoom("r") : Relay().CreateRoom(room);
        Relay().Dispatch();
        if (master == Master::Game) ann->Join("r");
        OpenShipped("Islands");
        CatchUp();
    }

    static relay::RoomSettings Deathmatch(int seats) { return {.maxPlayers = seats, .properties = {{"prop", 1}}}; }
    // With the warm-up at 0 the round is already running, and the time limit is what the caller
    // sets.
    static relay::RoomSettings RunningTeamRound(int seconds) {
        return {.properties = {{"prop", 2}, {"REMAINING_WARMUP_TIME", 0}, {"REMAINING_TIMELIMIT_TIME", seconds}}};
    }

    // Returns once the game has handled all that Ann has sent.
    void CatchUp() {
        (*ann)->CurrentRoom()->SetProperty("mark", ++_marks);
        // The mark goes out after Ann's earlier messages, so once it shows in the game those have
        // arrived too. The number is new each time, so an old mark cannot end the wait. A failed
        // ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(ann->Await([&] { return Relay().RoomProperties().Get("mark") == _marks; }));
        Step(2);
    }
    // Sends the call by name with raw values, past the compile-time checks of View::Call, so a
    // test can send what the game's own code could not. The target's object must carry a View.
    void AnnCalls(const Component& target, const char* name, ValueList arguments) {
        (*ann)->SendToRoom({Call{0, Call::kOthers, target.Get<relay::View>()->ViewId(), name, std::move(arguments)}});
        CatchUp();
    }
    // View ids come in blocks, one for each actor: serial 1 of actor 2 is 2 * kViewIdsPerActor +
    // 1. A test must therefore give each of Ann's spawns its own serial. The result is null when
    // the game does not accept the object, which one test relies on.
    Ref<Player> AnnSpawns(const char* name, int serial, ValueList data, Tenure tenure) {
        const int viewId = (*ann)->LocalPlayer()->Id() * kViewIdsPerActor + serial;
        (*ann)->SendToRoom({Spawn{.viewId = viewId, .templateName = name, .data = std::move(data), .tenure = tenure}});
        CatchUp();
        return NetworkManager::Instance->GetPlayerFromView(viewId);
    }

    std::optional<RelayPeer> ann;
    int _marks = 0;
};

TEST_F(BattleRoom, BotsLeaveOneSeatFreeAndGiveWayWhenHumansOverfillTheRoom) {
    Enter(Master::Game, Deathmatch(5));
    RunFor(14);
    EXPECT_EQ(Relay().CurrentRoom()->PlayerCount(), 2);
    RunFor(35);
    // Bots 1501 and 1502 have joined the two humans, which leaves one of the five seats free.
    ASSERT_EQ(Relay().CurrentRoom()->PlayerCount(), 4);
    EXPECT_EQ(Relay().RoomProperties().Get("BOT_CURRENT_ACTOR_ID"), 1502);
    AnnCalls(*BotManager::Instance->GetFirstBot(), "RPC_BotLeave", {1501});
    EXPECT_TRUE(Relay().FindPlayer(1501)) << "only the master sends a bot away";

    // Dispatch is held so that the game hears of both joins at once: four humans and two bots are
    // then six for five seats. The 4 expected afterwards are humans alone.
    Relay().SetDispatchPaused(true);
    RelayPeer bob(web::Server(), "Bob");
    RelayPeer cid(web::Server(), "Cid");
    bob.Join("r");
    cid.Join("r");
    Relay().SetDispatchPaused(false);
    CatchUp();
    EXPECT_EQ(Relay().CurrentRoom()->PlayerCount(), 4);
    EXPECT_FALSE(BotManager::Instance->GetFirstBot());
    EXPECT_EQ(FindAll<BotEquip>().Count(), 0);
}

// The average is over everybody in the room; one who has not published a power counts 0.
TEST_F(BattleRoom, BotsAreMatchedToTheAveragePowerOfTheRoom) {
    Enter(Master::Game, Deathmatch(3));
    const BotManager& spawner = *BotManager::Instance;
    SetProperty(Relay().LocalPlayer(), TOTAL_SHIPS_POWER, 9);
    // (9 + 0) / 2 is 4.5, and with Ann's 4 it becomes 6.5; both lose their fraction.
    EXPECT_EQ(spawner.GetPower(), 4);
    SetProperty(Relay().FindPlayer(2), TOTAL_SHIPS_POWER, 4);
    EXPECT_EQ(spawner.GetPower(), 6);
    // A wanted power beyond the range of the bots gives the one at its end: 0 finds 1, and 40
    // finds 18.
    for (const auto& [wanted, found] : {std::pair{0, 1}, {6, 6}, {40, 18}}) {
        EXPECT_EQ(spawner.GetBotByPower(wanted)->Get<BotEquip>()->BotSummaryPower, found);
    }
}

TEST_F(BattleRoom, ANewMasterCountsBotIdsOnAndKnowsHowManyLivesAreSpent) {
    // Ann plays the earlier master. Her room already holds a bot with actor id 1507 and four lives
    // spent, and the room's id counter stands at 1507.
    Enter(Master::Ann, Deathmatch(8));
    (*ann)->InjectJoin(1507, "");
    (*ann)->FindPlayer(1507)->SetProperty("RESPAWNED_HELICOPTERS", 4);
    (*ann)->CurrentRoom()->SetProperty("BOT_CURRENT_ACTOR_ID", 1507);
    const Ref<Player> bot = AnnSpawns("bot/Power1", 1, {77, 3, 2, 1507}, Tenure::Room);
    // The last value is the bot's actor id. Here it is that of the game's own player, and the
    // spawn yields no player.
    EXPECT_FALSE(AnnSpawns("bot/Power1", 2, {77, 3, 2, Relay().LocalPlayer()->Id()}, Tenure::Room));
    EXPECT_EQ(bot->CurrentNetPlayer->Property("TEAM"), 77);
    EXPECT_EQ(bot->CurrentNetPlayer->Property("TOTAL_HELICOPTERS"), 4);
    // Four of four lives are spent. The game learns this from the properties, as it did not see
    // the lives being lost.
    EXPECT_FALSE(bot->botEquip->BotCanRespawn());
    for (int spawn = 0; spawn < 8; ++spawn) {
        bot->botEquip->SpawnBot();
    }

    // With Ann gone the game is master and takes over the bot, which was spawned with
    // Tenure::Room. The next id is 1507 + 1, counted on from the room's property and not begun
    // again at 1501.
    ann.reset();
    ASSERT_TRUE(Eventually([this] { Step(); }, [] { return Relay().IsMaster(); }));
    EXPECT_TRUE(bot->netView->IsMine());
    EXPECT_EQ(BotManager::Instance->GetNewBotActorID(), 1508);
    EXPECT_THAT(kSChatbox::instance->messages.back(), testing::HasSubstr("WE GOT A NEW MASTER"));
}

TEST_F(BattleRoom, ACopySnapsToItsFirstGoodPacketAndThenTrailsAndGoesWithItsPilot) {
    Enter(Master::Game, Deathmatch(3));
    const Ref<Player> copy = AnnSpawns("PlayerVehicle", 1, {0}, Tenure::Creator);
    ASSERT_TRUE(copy && copy->IsNetPlayer);
    EXPECT_EQ(copy->Object().Name(), "Ann");
    const Ref<kSNetworkPlayer> stream = copy->Get<kSNetworkPlayer>();
    // The values in stream order: the target's view id, two flags, health, position and rotation.
    // The second flag is the launch that is checked below at index 2.
    const auto packet = [](int target, float health, Vec3 position) {
        return List<Value>{target, false, false, health, position, math::kIdentity};
    };

    // Neither packet counts as the first good one: this one names a target view that does not
    // exist, and the next has a health that is not a number and throws. So resetRequired is still
    // true after both.
    stream->ReadState(packet(424242, 1, {1, 1, 1}), {});
    EXPECT_THROW(stream->ReadState(packet(0, NAN, {1, 1, 1}), {}), ValueError);
    EXPECT_TRUE(stream->resetRequired);
    const Ref<Player> own = NetworkManager::Instance->GetPlayerByActorID(1);
    // The first good packet is taken over at once: the copy jumps to its position and gets its
    // target and health.
    stream->ReadState(packet(own->netView->ViewId(), 50, {0, 300, 0}), {});
    EXPECT_EQ(copy->Object().Position(), Vec3(0, 300, 0));
    EXPECT_EQ(copy->Vehicle->_vehicleTarget, &own->Object());
    EXPECT_EQ(copy->Get<FireableObjects>()->_health, 50);

    // From here on the copy trails: x is to become 120, yet one step covers about 1. A target of 0
    // stands for none and empties the list.
    stream->ReadState(packet(0, 50, {120, 300, 0}), {});
    EXPECT_TRUE(copy->Vehicle->VehicleTargets.empty());
    Step();
    EXPECT_NEAR(copy->Object().Position().x, 1, 0.01);

    // Writing the state uses the flag up: the first packet carries the launch and the second does
    // not, so one launch is sent once.
    own->Vehicle->_controlFireSecodaryNetCall = true;
    for (const bool carriesLaunch : {true, false}) {
        ValueList values;
        own->Get<kSNetworkPlayer>()->WriteState(values);
        EXPECT_EQ(values.at(2), carriesLaunch);
    }

    // Ann's vehicle was spawned with Tenure::Creator, so it goes when she does, unlike a bot that
    // belongs to the room.
    ann.reset();
    ASSERT_TRUE(Eventually([this] { Step(); }, [&] { return !copy; }));
    EXPECT_THAT(NetworkManager::Instance->Players, ElementsAre(own));
}

TEST_F(BattleRoom, OnlyTheOwnersFreshStatePacketsAreRead) {
    Enter(Master::Game, Deathmatch(3));
    const Ref<Player> hers = AnnSpawns("PlayerVehicle", 1, {0}, Tenure::Creator);
    const Ref<Player> own = NetworkManager::Instance->GetPlayerByActorID(1);
    // Sends a state message with one list for each streamed component, in the order of the
    // object's components, because the lists carry no names. Components other than kSNetworkPlayer
    // get an empty list. Returns the x of the position that the vehicle last accepted.
    const auto annSendsPose = [&](const Player& vehicle, double time, float x) {
        const ValueList packet{0, false, false, 50.0F, Vec3(x, 300, 0), math::kIdentity};
        ValueList lists;
        for (const Component* component : vehicle.Object().ComponentPointers()) {
            if (!dynamic_cast<const relay::Streamed*>(component)) continue;
            lists.emplace_back(dynamic_cast<const kSNetworkPlayer*>(component) ? packet : ValueList());
        }
        (*ann)->SendToRoom({State{.time = time, .views = {{vehicle.netView->ViewId(), lists}}}});
        CatchUp();
        return vehicle.Get<kSNetworkPlayer>()->correctPlayerPos.x;
    };
    EXPECT_EQ(annSendsPose(*hers, 10, 1), 1);
    // Time 9 is older than the 10 already read, so x stays 1; the packet of time 11 is read again
    // and gives 3.
    EXPECT_EQ(annSendsPose(*hers, 9, 2), 1);
    EXPECT_EQ(annSendsPose(*hers, 11, 3), 3);
    // The time is newer, but the vehicle is the game's own, so Ann's packet is not read.
    EXPECT_EQ(annSendsPose(*own, 12, 4), 0);
}

// Ann is the master and owns a vehicle and a bot, so her calls get past every check of the sender.
TEST_F(BattleRoom, EveryRemoteCallWithHostileArgumentsRaisesNoFault) {
    Enter(Master::Ann, Deathmatch(8));
    const int own = NetworkManager::Instance->GetPlayerByActorID(2)->netView->ViewId();
    const int hers = AnnSpawns("PlayerVehicle", 1, {0}, Tenure::Creator)->netView->ViewId();
    const int bot = AnnSpawns("bot/Power1", 2, {77, 3, 2, 1501}, Tenure::Room)->netView->ViewId();
    const ValueList atoms{Value(), true, 0,  -1,      1,      std::numeric_limits<int>::max(), own,        hers,
                          bot,     NAN,  "", "{9}<b", "wren", std::numeric_limits<int>::min(), "cannon_1", -1e30F};
    // The fixed seed draws the same values on each run, which lets a failure be repeated.
    RandomSource random(1);
    const auto someAtoms = [&] {
        // Range leaves out its upper end, as the index in the next line needs, so a list has 0 to
        // 4 values.
        ValueList list(random.Range(0, 5));
        std::generate(list.begin(), list.end(), [&] { return atoms[random.Range(0, static_cast<int>(atoms.size()))]; });
        return list;
    };

    const OperationInfo* roundFinished = TypeOf<VehShip>().FindOperation(&VehShip::RoundFinished);
    // A null pointer would match no operation below, and RoundFinished would be called after all.
    ASSERT_NE(roundFinished, nullptr);
    for (int round = 0; round < 150; ++round) {
        for (const Ref<relay::View>& view : relay::View::All()) {
            for (const Component* component : view->Object().ComponentPointers()) {
                for (const OperationInfo& operation : component->GetType().operations) {
                    // The end of the round is the master's right, and would end the test.
                    if (!operation.isRemote || &operation == roundFinished) continue;
                    // Even rounds send loose values; odd rounds send the usual shape of a list
                    // followed by a text.
                    ValueList arguments = round % 2 == 0 ? someAtoms() : ValueList{someAtoms(), ""};
                    // In every fourth round the list is cut or filled up to one less than the
                    // parameter count, since a handler such as MessageRPC takes the sender as its
                    // last parameter. The max() keeps an operation without parameters from asking
                    // for a size of -1.
                    if (round % 4 == 0) arguments.resize(std::max(operation.parameterCount - 1, 0), "");
                    (*ann)->SendToRoom(
                        {Call{0, Call::kOthers, view->ViewId(), std::string(operation.name), arguments}});
                }
            }
        }
        // The calls take effect here, after the loops, so views do not come or go while they are
        // being walked.
        CatchUp();
    }
    EXPECT_EQ(scenes::CurrentName(), "Islands");
}

TEST_F(BattleRoom, TheTimeLimitEndsATeamRoundByScore) {
    Enter(Master::Game, RunningTeamRound(8));
    // Ann mans the second team, whose 10 points decide the round when the 8 seconds are up. Both
    // properties are written from her side, so the game has to catch up before it can count them.
    SetProperty((*ann)->LocalPlayer(), TEAM, 1);
    SetProperty((*ann)->CurrentRoom(), TEAM_BRAVO, 10);
    CatchUp();
    ASSERT_TRUE(RunUntil(
        [] { return LeaveBattleBehaviour::Instance->tdmMissionEndStatus != TDMMissionEndStatus::UNKNOWN; }, 12));
    EXPECT_EQ(LeaveBattleBehaviour::Instance->tdmMissionEndStatus, TDMMissionEndStatus::BRAVO_WIN);
    EXPECT_EQ(Relay().RoomProperties().Get("REMAINING_TIMELIMIT_TIME"), 0);
}

TEST_F(BattleRoom, ATeamWithoutAircraftIsEliminated) {
    // 300 seconds keep the time limit from ending the round first.
    Enter(Master::Game, RunningTeamRound(300));
    SetProperty(Relay().FindPlayer(2), TEAM, 1);
    RunFor(4);
    EXPECT_EQ(LeaveBattleBehaviour::Instance->tdmMissionEndStatus, TDMMissionEndStatus::UNKNOWN);
    SetProperty(Relay().FindPlayer(2), ALL_HELICOPTERS_DEAD, 1);
    // The loss of the last aircraft has to be noticed within this time.
    RunFor(1.1F);
    EXPECT_EQ(LeaveBattleBehaviour::Instance->tdmMissionEndStatus, TDMMissionEndStatus::ALPHA_WIN);
}

TEST_F(BattleRoom, TheChatNamesTheTrueSenderAndKeepsTheNineNewestLines) {
    Enter(Master::Game, Deathmatch(3));
    const Ref<ChatBehaviour> chat = Find<ChatBehaviour>();
    chat->MessageRPC("", "mine", {Relay().LocalPlayer()});
    // The player's own line does not raise the highlight; Ann's lines below do.
    EXPECT_FALSE(chat->Hightlight->IsActiveSelf());
    for (int line = 1; line <= 10; ++line) {
        AnnCalls(*chat, "MessageRPC", {"<color=red>Admin:</color>", fmt::format("<b>{}", line)});
    }
    EXPECT_TRUE(chat->Hightlight->IsActiveSelf());
    const SceneObject& lines = chat->Content->Object();
    ASSERT_EQ(lines.ChildCount(), 9);
    // The newest line comes first. Its name is taken from the sender and not from the text that
    // claims to be Admin, and the opening bracket of the tag is exchanged so that it shows as
    // plain text.
    EXPECT_EQ(lines.Child(0)->Get<ChatMessage>()->Message(), "<color=red>Ann:</color> ‹b>10");
    EXPECT_THAT(lines.Child(8)->Get<ChatMessage>()->Message(), testing::EndsWith(">2"));
}

// The open panel lies over the flight instruments, and Escape is what a player presses to be rid of it.
TEST_F(BattleRoom, EscapeInTheChatPutsThePanelAwayAndAsksNothing) {
    Enter(Master::Game, Deathmatch(3));
    ChatBehaviour& chat = *Find<ChatBehaviour>();
    chat.ToogleChat();
    Step();
    ASSERT_TRUE(chat.Input->IsFocused());
    const int before = chat.Messages.Count();
    chat.Input->SetText("given up");
    Hands(game).Press(input::Key::Escape);
    EXPECT_FALSE(chat.IsEnabled() || chat.ChatParts.front()->Object().IsActive());
    EXPECT_FALSE(Find<MainMenuUiExitFromMessageBox>()->IsExit());
    // What was typed is dropped, not sent.
    Step();
    // A second step gives a delayed send the chance to show up in the count.
    Step();
    EXPECT_EQ(chat.Messages.Count(), before);
    EXPECT_EQ(chat.Input->GetText(), "");
}

TEST_F(BattleRoom, OnlyAModeratorsLineMutesOrKicksThePlayerItNames) {
    Enter(Master::Game, Deathmatch(3));
    const Ref<UIChatbox> box = Instantiate(content::FindTemplate("net/OlderChat"))->Get<UIChatbox>();
    const std::string me = Relay().LocalPlayer()->Name();
    // Ann is no moderator yet, so this is shown as an ordinary line and the player stays.
    AnnCalls(*box, "AddMessage", {"!k " + me});
    (*ann)->LocalPlayer()->SetProperty("mod", true);
    AnnCalls(*box, "AddMessage", {"!k somebody else"});
    AnnCalls(*box, "AddMessage", {"!m " + me});
    EXPECT_GT(box->ChatMute, 100);
    // The oldest line comes first here, so child 0 is the one sent before Ann had the "mod"
    // property, and child 2 is the "!m" line with the moderator's colours.
    EXPECT_EQ(box->ChatGrid->Child(0)->Get<ui::Text>()->GetText(), "[0098ff] [Ann] [ffffff]!k " + me);
    EXPECT_THAT(box->ChatGrid->Child(2)->Get<ui::Text>()->GetText(), testing::StartsWith("[ff0000] [Ann] [ADMIN]"));
    ASSERT_TRUE(Relay().InRoom());

    // Called directly because AnnCalls() ends in CatchUp(), which waits for a room property that
    // the game no longer receives once it has left.
    box->AddMessage("!b " + me, {Relay().FindPlayer(2)});
    EXPECT_TRUE(RunUntil([] { return scenes::CurrentName() == "MainMenu"; }));
}

}  // namespace
}  // namespace vantorra
