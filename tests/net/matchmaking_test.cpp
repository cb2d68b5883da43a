/*
 * Runs room search, room creation, joining and tournament equipment through the real menu scene
 * against a relay server, and checks where the client ends up. Bare peers hold the rooms that the
 * list shows; a test then calls the matchmaker or a menu screen and lets time pass until the
 * scene, the current room, the overlay or the log gives the outcome. Rooms have to reach this
 * client's list before a search can choose them, so offering a room waits for that. The last tests
 * need no menu connection and open scenes of their own.
 */
#include <gmock/gmock.h>

#include <deque>

#include "menu/custom_games/chat_line.h"
#include "menu/custom_games/create_game.h"
#include "menu/custom_games/find_games.h"
#include "menu/custom_games/room_row.h"
#include "menu/messages/message_box.h"
#include "menu/play/loading_overlay.h"
#include "menu/screens/menu_state.h"
#include "meta/tournament/prescribed_items.h"
#include "meta/tournament/tournament.h"
#include "modes/level_system.h"
#include "modes/rules/survival.h"
#include "net/custom_properties.h"
#include "net/dev/login.h"
#include "net/hangar.h"
#include "net/matchmaking/match_rules.h"
#include "net/player.h"
#include "platform/scene/type_info.h"
#include "platform/store/store.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "platform/web/back_end.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "services/cloud/cloud_save_manager.h"
#include "support/log_watch.h"
#include "support/relay_peer.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

// The real main menu, connected, with bare clients that hold rooms open.
class Matchmaking : public SceneTest {
protected:
    // The relay is connected before the menu scene opens, so a test begins with a link that is
    // already up.
    void SetUp() override {
        // A newcomer is sent straight back into a search.
        store::SetInt("BattlesPVPLoaded", 3);
        Relay().Connect(kGameVersion);
        Relay().Dispatch();
        OpenShipped("Zizeri");
        Step(5);
    }

    // Without changes this describes a room that the team search can accept, so a test overrides
    // just the value that matters to it. The assertion at the end returns from this helper alone;
    // the calling test goes on after a failure.
    void Offer(const std::string& name, const ValueTable& changes, int seats = 8, const std::string& password = "") {
        relay::RoomSettings room{.name = name, .maxPlayers = seats, .password = password};
        room.properties = {{"level", "Islands"}, {"prop", 2}, {"REMAINING_WARMUP_TIME", 15}, {"ROOM_ELO", 9000}};
        room.properties.Merge(changes);
        // Every property is also a listed key, so a searching client can judge the room by it
        // without joining.
        for (const auto& entry : room.properties) {
            room.listedKeys.push_back(entry.first);
        }
        // The peer that makes the room also sits in it, so a room with one seat is full from the
        // start.
        hosts.emplace_back(web::Server(), name).Create(room);
        // The wait compares the whole list with the number of hosts, so every peer in the deque
        // must hold exactly one listed room when this is called.
        ASSERT_TRUE(Eventually([] { Relay().Dispatch(); }, [&] { return Relay().RoomList().size() == hosts.size(); }));
    }

    // With the overlay raised first, a later IsLoading of false shows that the matchmaker took it
    // down, not that it was never up.
    static void ShowOverlay() { Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading(true); }

    // A deque leaves its elements in place when more are appended, so a reference to an earlier
    // host stays valid. Clearing it ends the peers and with them the rooms they hold.
    std::deque<RelayPeer> hosts;
};

// Each unfit room differs from the defaults in one respect, so entering one of them would point to
// the single check that let it through.
TEST_F(Matchmaking, ASearchPassesOverUnfitRoomsAndDropsTheRatingAfterThreeTries) {
    Offer("other group", {{"serverIdx", "2"}});
    Offer("locked", {{"password", "*"}});
    Offer("deathmatch", {{"prop", 1}});
    Offer("warming up", {{"REMAINING_WARMUP_TIME", 14}});
    Offer("unknown map", {{"level", "Atlantis"}});
    Offer("full", {}, 1);
    Offer("waiting", {});
    ShowOverlay();
    Hangar::Instance->QuickNetworkGameTDM();
    // The fitting room is listed all along, but its rating of 9000 keeps it out of the first
    // tries. The client must still be outside after 7.5 seconds and inside within the next three.
    RunFor(7.5F);
    EXPECT_FALSE(Relay().InRoom());
    ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() == "Islands"; }, 3));
    EXPECT_EQ(Relay().CurrentRoom()->Name(), "waiting");
}

// A search that gives up makes a listed room of its round type on a random online map, under a random name. Another
// searcher's room made a moment before and not yet in this client's list is not looked for: the two fly apart, each in
// a room of its own. That room's name lies just outside the numbers drawn, so that the two never share a name by
// chance.
TEST_F(Matchmaking, ASearchThatGivesUpMakesARoomOfItsOwnUnderARandomName) {
    const std::string other = "Room65000";
    for (const int roundType : {1, 2}) {
        SCOPED_TRACE(roundType);
        // Each round loads the menu again, and with it a new matchmaker.
        Hangar& hangar = *Hangar::Instance;
        // With no further attempts allowed, the search turns to making a room without waiting
        // through its usual retries.
        hangar.rejoinAttemptMax = 0;
        hangar.gameMode = roundType;
        // The names are gathered while the menu is loaded, because they are compared only after a
        // battle scene has replaced it.
        List<std::string> onlineMaps;
        for (const Level& map : Find<LevelSystem>()->LevelList) {
            if (map._gameModes.Contains(GameTypeMode::ONLINE)) onlineMaps.Add(map._levelName);
        }
        // The room is made directly and not through Offer, which would dispatch this client until
        // its list showed the room and so remove the very case under test.
        relay::RoomSettings room{.name = other, .maxPlayers = 8};
        room.properties = {{"level", "Islands"}, {"prop", roundType}, {"serverIdx", "1"}, {"password", ""}};
        RelayPeer& host = hosts.emplace_back(web::Server(), "Host");
        host.Create(room);
        ASSERT_TRUE(host->InRoom()) << testing::PrintToString(host.heard);

        // A separate client in the lobby shows whether the new room is listed for others, which
        // the room's own maker could not prove.
        RelayPeer watcher(web::Server(), "Watcher");
        // This client has not dispatched since the other room was made, so its list does not show it yet.
        ShowOverlay();
        hangar.JoinRandomRoom(roundType, true);
        ASSERT_TRUE(
            Eventually([this] { Step(); },
                       [] { return Relay().InRoom() && match_rules::IsBattleSceneName(scenes::CurrentName()); }));
        const std::string name = Relay().CurrentRoom()->Name();
        EXPECT_THAT(name, testing::MatchesRegex("Room[0-9]{1,5}"));
        // The first four characters are the word Room, so a name such as Room123 is compared as
        // 123.
        EXPECT_LT(std::stoi(name.substr(4)), 65000);
        EXPECT_NE(name, other);
        EXPECT_EQ(Relay().RoomProperties().Get("prop"), roundType);
        EXPECT_EQ(Relay().RoomProperties().Get("level").ToText(), scenes::CurrentName());
        EXPECT_TRUE(onlineMaps.Contains(scenes::CurrentName())) << scenes::CurrentName();
        ASSERT_TRUE(watcher.Await([&] {
            return std::ranges::any_of(watcher->RoomList(), [&](const auto& listed) { return listed.name == name; });
        }));
        // Thirty more steps give a late part of the search time to leave the room again, if it
        // were going to.
        Step(30);
        EXPECT_TRUE(Relay().InRoom());

        // The room is left and its rival's host dropped before the menu loads again, and the wait
        // below lasts until no live room is listed. Otherwise the next round's search could find a
        // room from this one.
        Relay().LeaveRoom();
        hosts.clear();
        scenes::Load("Zizeri");
        // The news that the rooms have gone come in real time.
        ASSERT_TRUE(Eventually([this] { Step(); },
                               [] {
                                   // The list may still hold entries marked as removed, so it is
                                   // searched for live ones and not expected to be empty.
                                   return scenes::CurrentName() == "Zizeri" && Relay().InLobby() &&
                                          std::ranges::none_of(Relay().RoomList(),
                                                               [](const auto& listed) { return !listed.removed; });
                               }));
        Step(5);
    }
}

TEST_F(Matchmaking, ACancelledSearchStaysCancelledWhenTheConnectionDrops) {
    ShowOverlay();
    Hangar::Instance->QuickNetworkGame();
    RunFor(5);
    Hangar::Instance->StopSearch();
    Relay().Disconnect();
    // Forty seconds leave room for any retry that outlived the cancel. Ending in the lobby shows
    // both that the menu connected again and that no search carried on into a room.
    RunFor(40);
    EXPECT_TRUE(Relay().InLobby());

    Hangar::Instance->CreateMatch();
    Hangar::Instance->StopSearch();
    RunFor(1);
    EXPECT_TRUE(Relay().InLobby()) << "a room that was asked for just before the cancel is left again";
}

TEST_F(Matchmaking, ALostConnectionEndsASearchBeforeItsLaunchAndStartsNoSecondChainOfRetriesAfterIt) {
    // The watch is made before the first search, so its counts run over the whole test and not
    // over one search.
    const LogWatch watch;
    ShowOverlay();
    Hangar::Instance->QuickNetworkGame();
    Relay().Disconnect();
    RunFor(6);
    EXPECT_FALSE(Find<MainMenuUiLoadingBoxBehaviour>()->IsLoading());
    // The connection went down straight after the request, so the search must end without having
    // looked at the room list once.
    EXPECT_EQ(watch.Count("Rooms count : "), 0);
    ASSERT_TRUE(Relay().InLobby());

    Relay().Disconnect();
    RunFor(3);
    ASSERT_TRUE(Relay().InLobby()) << "the idle menu connects again";

    ShowOverlay();
    Hangar::Instance->QuickNetworkGameTDM();
    RunFor(3);
    Relay().Disconnect();
    RunFor(6);
    // One chain of retries writes this line three times in the time given. A second chain, started
    // by the lost connection beside the first, would push the count higher.
    EXPECT_EQ(watch.Count("Rejoining"), 3);
}

// A connection that drops between two searches leaves nothing to retry: the second still takes the room that the first
// chose before it was cancelled.
TEST_F(Matchmaking, AConnectionLostBetweenSearchesMarksNoRoomAsFailed) {
    Offer("waiting", {});
    const LogWatch watch;
    ShowOverlay();
    Hangar::Instance->QuickNetworkGameTDM();
    // The rating passes over the room until the fourth look.
    ASSERT_TRUE(RunUntil([&] { return watch.Count("selected room is: waiting") > 0; }));
    Hangar::Instance->StopSearch();
    ASSERT_TRUE(Eventually([this] { Step(); }, [] { return Relay().InLobby(); }));
    Relay().Disconnect();
    RunFor(3);
    // A lobby without a list is not enough here: the second search must be able to see the room,
    // which its host has kept open through the disconnection.
    ASSERT_TRUE(Eventually([this] { Step(); }, [] { return Relay().InLobby() && !Relay().RoomList().empty(); }))
        << "the idle menu connects again";

    // As the play screen does before it starts a game.
    Hangar::isBreak = false;
    ShowOverlay();
    Hangar::Instance->QuickNetworkGameTDM();
    // Twelve seconds cover the early looks in which the rating still excludes the room. The name
    // check then tells it apart from a room that the search made for itself on the same map.
    ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() == "Islands"; }, 12));
    EXPECT_EQ(Relay().CurrentRoom()->Name(), "waiting");
}

TEST_F(Matchmaking, ACreationThatFailsAtOnceLeavesNoOverlayUp) {
    // The screen may be inactive when the menu opens, so it is looked up among all objects, and it
    // and each of its parents are switched on.
    const auto screen = Find<MainMenuUiCreateGame>(Among::Everything);
    for (Ref<SceneObject> object = &screen->Object(); object; object = object->Parent()) {
        object->SetActive(true);
    }
    Step(2);
    screen->requirePlayerLevel->SetActive(false);
    const LogWatch watch;
    // This join is still unanswered when the creation is asked for, so the relay turns the second
    // request down on the spot. The checks follow without a single step between, because the
    // overlay has to be gone by the time the call returns.
    Relay().JoinRoom("busy with this request");
    screen->OnTryStartGame();
    EXPECT_EQ(watch.Count("Can't create match"), 1);
    EXPECT_FALSE(Find<MainMenuUiLoadingBoxBehaviour>()->IsLoading());
}

TEST_F(Matchmaking, TooManyTriesAreToldAndNoRoomIsCreatedInstead) {
    Offer("locked", {{"password", "*"}}, 8, "1234");
    // The listing is copied, because the list it comes from can change while the joins below run.
    const relay::RoomListing room = Relay().RoomList().front();
    int wrong = 0;
    int tooMany = 0;
    // Returns true once this try has been answered or has led into the room, and false if three
    // seconds pass with neither.
    const auto join = [&](const std::string& password, std::function<void()> onTooManyTries) {
        const int answers = wrong + tooMany;
        Hangar::Instance->JoinToMatch(room, {password, {}, [&] { ++wrong; }, std::move(onTooManyTries)});
        return RunUntil([&] { return wrong + tooMany > answers || Relay().InRoom(); }, 3);
    };
    // The address has ten tries a minute; then even the right password is not checked.
    while (wrong < 10 && join("0000", [&] { ++tooMany; })) {
    }
    ASSERT_EQ(wrong, 10);
    // The password is the right one this time, and entering the room would also make the helper
    // return true. Only the count of refusals shows that the password was not looked at.
    ASSERT_TRUE(join("1234", [&] { ++tooMany; }));
    EXPECT_EQ(tooMany, 1);

    // A search without a screen of its own goes back to the menu and says so.
    ShowOverlay();
    Hangar::Instance->JoinToMatch(room);
    RunFor(1);
    EXPECT_TRUE(Relay().InLobby());
    EXPECT_FALSE(Find<MainMenuUiLoadingBoxBehaviour>()->IsLoading());
    const Ref<MainMenuUiMessageBoxWindow> box = Find<MainMenuUiMessageBoxWindow>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->MessageText->GetText(), "Too many tries. Wait a minute and try again.");
}

// Every room that the create-game screen makes carries the tournament's items, tournament or not.
TEST_F(Matchmaking, OnlyATournamentRoomPrescribesItsItemsAndAnEmptyOneIsNone) {
    KS_LodoutData& loadout = *KS_LodoutData::instance;
    const Ref<SceneObject> own = loadout.ship;
    // An item without an id of its own, which an empty text would name.
    std::string& blank = loadout.GetItemById("item_shrike")->Get<KS_Item>()->_dBidx;
    blank.clear();
    // The one case that changes the aircraft comes last, because the loadout is not reset between
    // cases and each is compared with the ship held at the start.
    const struct {
        bool isTournament;
        const char* aircraft;
        bool changes;
    } kCases[] = {{false, "item_midge", false}, {true, "", false}, {true, "item_midge", true}};
    for (const auto& [isTournament, aircraft, changes] : kCases) {
        EquipPrescribedItems({{"tournament", isTournament}, {"aircraft", aircraft}, {"guns", 7}});
        EXPECT_EQ(loadout.ship != own, changes) << isTournament << " " << aircraft;
    }
    blank = "item_shrike";
}

// The player's own equipment as the menu saved it: the last aircraft and ability, and what each aircraft carries.
std::string SavedEquipment() {
    std::string saved;
    for (const std::string& key : store::Keys()) {
        if (key.starts_with("LASTEQUIP_") || key.starts_with("save")) saved += key + "=" + store::GetText(key) + " ";
    }
    return saved;
}

std::string LoadoutShown() {
    const KS_LodoutData& loadout = *KS_LodoutData::instance;
    return fmt::format("{} {}", loadout.ShipItem->GetDBidx(), loadout.PrimaryWeapon->Get<KS_Item>()->GetDBidx());
}

// A tournament lends its aircraft and weapons for the battle, owned or not; the player's own come back after it.
TEST_F(Matchmaking, ATournamentLendsItsEquipmentAndLeavesThePlayersOwnSaved) {
    Offer("cup", {{"prop", 1},
                  {"tournament", true},
                  {"aircraft", "item_midge"},
                  {"guns", "item_cannon_2"},
                  {"missiles", "item_missile_3"}});
    const relay::RoomListing cup = Relay().RoomList().front();
    // The round without the aircraft has to come first, because the item given in the second one
    // stays in the inventory. The host keeps its room open, so both rounds join the same listing.
    for (const bool isOwned : {false, true}) {
        SCOPED_TRACE(isOwned ? "owned" : "not owned");
        if (isOwned) PlayerInventory::Instance->AddPlayerItem("item_midge", 1, true);
        ASSERT_EQ(PlayerInventory::Instance->HaveItem("item_midge"), isOwned);
        const std::string saved = SavedEquipment();
        const std::string shown = LoadoutShown();
        // Pinning the starting equipment makes sure that the lent aircraft and gun are a real
        // change, and not what the player already had on.
        ASSERT_EQ(shown, "item_f14 item_h_gau16");

        Find<MainMenuUiFindGames>(Among::Everything)->ForceJoin(cup);
        ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() == "Islands"; }));
        EXPECT_EQ(LoadoutShown(), "item_midge item_cannon_2");
        // Checked during the battle as well as after it, so that a loan written to the store and
        // later put right would still be noticed.
        EXPECT_EQ(SavedEquipment(), saved);

        Relay().LeaveRoom();
        scenes::Load("Zizeri");
        ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() == "Zizeri" && Relay().InLobby(); }));
        Step(5);
        EXPECT_EQ(LoadoutShown(), shown);
        EXPECT_EQ(SavedEquipment(), saved);
    }
}

// Each way that a tournament room's creation ends without a battle gives the player's own equipment back at once, and
// leaves nothing lent, which would keep the hangar's later changes from being saved.
TEST_F(Matchmaking, ATournamentThatIsNotMadeGivesTheEquipmentBack) {
    const std::string shown = LoadoutShown();
    const auto screen = Find<MainMenuUiCreateGame>(Among::Everything);
    MainMenuUiTournament::DefaultAicraft = "item_midge";
    MainMenuUiTournament::DefaultGun = "item_cannon_2";
    Offer("taken", {});
    // The first function runs just before the start button's handler and the second just after it;
    // an empty one is skipped.
    struct Case {
        const char* what;
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    };
    // The first case relies on the room already offered under the name it asks for. The others
    // leave the name empty, so they fail for their own reason and not because a name is taken.
    const Case cases[] = {
        {"the server refuses the name", "taken", {}, {}},
        {"the player cancels", "", {}, [] { Hangar::Instance->StopSearch(); }},
        {"there is no connection", "", [] { Relay().Disconnect(); }, {}},
        {"the connection drops with the overlay down",
         "",
         {},
         [] {
             Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading(false);
             Relay().Disconnect();
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Two of the cases cut the connection, so each round first waits until the menu is back in
        // the lobby.
        ASSERT_TRUE(Eventually([this] { Step(); }, [] { return Relay().InLobby(); }));
        for (Ref<SceneObject> object = &screen->Object(); object; object = object->Parent()) {
            object->SetActive(true);
        }
        Step(2);
        screen->requirePlayerLevel->SetActive(false);
        screen->_tournamentEnabledToggle->SetOn(true);
        screen->ServerName->SetText(row.name);
        if (row.before) row.before();
        screen->OnTryStartGame();
        // The equipment must already be lent when the handler returns, or the check for its return
        // would pass without testing anything. The case that disconnects beforehand is let through
        // by the second half.
        ASSERT_TRUE(KS_Customizer::instance->IsLent() || !Relay().IsConnected());
        if (row.after) row.after();
        EXPECT_TRUE(Eventually([this] { Step(); }, [] { return !KS_Customizer::instance->IsLent(); }));
        // The extra second catches a room that is entered late, after the equipment has been given
        // back.
        RunFor(1);
        EXPECT_FALSE(Relay().InRoom());
        EXPECT_EQ(LoadoutShown(), shown);
    }
}

// A player who was told a room's name finds it: the tier and the figures have labels of their own.
TEST_F(Matchmaking, ARoomRowKeepsItsNameBesideItsFigures) {
    Offer("Ann's room", {{"TIER", 2}, {"METALEVEL", 3}, {"REMAINING_WARMUP_TIME", 12}});
    Offer("bare", {});
    Find<MainMenuUiState>()->ChangeState(UserInterfaceState::CustomGames, false);
    const Ref<MainMenuUiFindGames> screen = Find<MainMenuUiFindGames>(Among::Everything);
    ASSERT_TRUE(RunUntil([&] { return screen->ServerItems.Count() == 2 && !screen->Loading(); }));
    // Rows are looked up by room name, so the test does not depend on the order in which the
    // screen lists them.
    std::map<std::string, std::string> rows;
    for (const Ref<FindGamesServerItem>& row : screen->ServerItems) {
        rows[row->Reference()->name] =
            fmt::format("{} | {} | {}", row->Name->GetText(), row->Number->GetText(), row->Figures->GetText());
    }
    EXPECT_EQ(rows["Ann's room"], "Ann's room | 2 | ML=3 T=12");
    // A missing tier or meta level is shown as -1. The 15 comes from the defaults that Offer fills
    // in.
    EXPECT_EQ(rows["bare"], "bare | -1 | ML=-1 T=15");
}

TEST_F(Matchmaking, AListedRoomShowsSixteenKeysAndNeverItsPassword) {
    RelayPeer watcher(web::Server(), "Watcher");
    // The empty name is replaced by a generated one, and the listing shows a star where the room
    // has a password.
    Hangar::Instance->CreateMatch(2, "Arctic", "", "hunter2", false, "", "", "");
    ASSERT_TRUE(RunUntil([] { return Find<Player>() && scenes::CurrentName() == "Arctic"; }));
    ASSERT_TRUE(watcher.Await([&] { return !watcher->RoomList().empty(); }));
    const relay::RoomListing& listing = watcher->RoomList().front();
    EXPECT_THAT(listing.name, testing::MatchesRegex("Room[0-9]+"));
    EXPECT_EQ(listing.properties.Count(), 16);
    EXPECT_EQ(listing.properties.Get("password"), "*");
    EXPECT_FALSE(listing.properties.Contains("TEAM_ALPHA"));
    // A few more steps would reveal a second player object spawned after the first.
    Step(10);
    EXPECT_EQ(FindAll<Player>().Count(), 1);
}

TEST_F(Matchmaking, ARoomOnASceneThatIsNoBattleIsLeftAgain) {
    // One value is a path that ends in a battle scene's name, the other a plain scene name. Each
    // is also used as the room's name, so that the join can ask for it directly.
    for (const char* scene : {"../scenes/Islands", "Preloader"}) {
        Offer(scene, {{"level", scene}});
        ShowOverlay();
        Hangar::Instance->JoinToMatch(std::string(scene));
        RunFor(1);
        EXPECT_TRUE(Relay().InLobby());
        EXPECT_EQ(scenes::CurrentName(), "Zizeri");
        EXPECT_FALSE(Find<MainMenuUiLoadingBoxBehaviour>()->IsLoading());
    }
}

TEST_F(Matchmaking, TheLastBattlesRatioMovesTheMetaLevelOnce) {
    KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    // Starting from 5, a ratio of 0.6 takes off 0.4 and one of 0.1 takes off 0.5, while 0.8
    // changes nothing; 2.0 adds 0.5 and 9.0 adds 0.75. The level is set back to 5 for each pair,
    // so the results do not build on one another.
    for (const auto& [ratio, level] :
         {std::pair{0.6F, 4.6F}, {0.1F, 4.5F}, {0.8F, 5.0F}, {2.0F, 5.5F}, {9.0F, 5.75F}}) {
        profile.SetMetalevel(5);
        profile.SetMetalevelGetLastKD(ratio);
        Hangar::Instance->ChangeMetaLevel();
        // The second call must find the ratio already used up; applied twice, 0.6 would lower the
        // level further than 4.6.
        Hangar::Instance->ChangeMetaLevel();
        EXPECT_FLOAT_EQ(profile.Metalevel(), level) << ratio;
    }
}

using Editions = SceneTest;

TEST_F(Editions, TheTournamentEditionSkipsTheTrainingFlightAndShowsItsMarkedObjects) {
    // The edition is a static value, set before the scene opens so that the start-up sequence
    // already sees it.
    TournamentBuildType::Type = TournamentBuildTypeEnum::TOURNAMENT;
    OpenShipped("MainMenu");
    Step(2);
    CloudSaveManager::ManualSkipInit();
    ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() != "MainMenu"; }, 30));
    EXPECT_EQ(scenes::CurrentName(), "Zizeri");

    for (const auto edition : {TournamentBuildTypeEnum::TOURNAMENT, TournamentBuildTypeEnum::STANDART}) {
        TournamentBuildType::Type = edition;
        const Ref<SceneObject> marked = CreateObject("Marked");
        // The component is found by its registered name, and a fresh object is made for each
        // edition so that one outcome cannot carry over to the other.
        marked->Add(*TypeInfo::Find("MainMenuUiStatusByTournament"));
        Step();
        EXPECT_EQ(marked->IsActive(), edition == TournamentBuildTypeEnum::TOURNAMENT);
    }
}

using NetTools = SceneTest;

TEST_F(NetTools, TheDeveloperLoginReachesTheServerWithoutTheGamesClient) {
    OpenShipped("DevLogin");
    const Ref<Login> login = Find<Login>();
    Step();
    // The text is compared letter for letter with what the login reports, spelling included.
    EXPECT_EQ(login->Status(), "Disconncted");
    login->Connect();
    EXPECT_TRUE(Eventually([this] { Step(); }, [&] { return login->Status() == "Connected"; }));
    // The login reaches the server over a link of its own, so the game's shared client must still
    // be unconnected.
    EXPECT_FALSE(Relay().IsConnected());
}

TEST_F(NetTools, TheSimpleSpawnerCreatesItsVehicleWhereItStands) {
    // The template has to be registered before the scene opens, since the scene names it as the
    // spawner's prefab.
    AddTemplates("test/Marker: {NetView: {}}");
    // Offline mode lets the spawner create a networked object without a server.
    Relay().SetOffline(true);
    Open(R"(
Spawner: {position: [1, 2, 3], NetView: {}, GameManager: {playerPrefab: "@test/Marker"}}
Line: {Text: {}, MainMenuUiChatMessage: {_textMessage: .}})");
    const Ref<SceneObject> vehicle = FindObject("Marker(Clone)");
    EXPECT_EQ(vehicle->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(vehicle->Get<relay::View>()->Data(), ValueList{1});

    Find<MainMenuUiChatMessage>()->SetMessage("Ann", "hi");
    EXPECT_EQ(Find<MainMenuUiChatMessage>()->Message(), "<color=orange>Ann</color> <color=grey>say</color>: hi");
}

}  // namespace
}  // namespace vantorra
