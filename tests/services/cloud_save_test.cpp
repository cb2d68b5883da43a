/*
 * Exercises saving and restoring progress through the snapshot's JSON, the saved-games service and
 * the keychain. Several tests raise the service's events themselves, so that a chosen answer
 * arrives without waiting for the back end. The save counter links them: a stored game is loaded
 * when its number is ahead of the counter, which then moves one past it, as 7 gives 8 and 4 gives
 * 5. A load that fails must leave the counter alone.
 */
#include "platform/base/json.h"
#include "platform/device/account.h"
#include "platform/device/key_values.h"
#include "platform/store/store.h"
#include "platform/web/request.h"
#include "services/cloud/cloud_save_manager.h"
#include "services/cloud/gp_services_save_load.h"
#include "services/cloud/ios_save_clients.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using device::SavedGames;

class CloudSave : public SceneTest {
protected:
    void SetUp() override { OpenWithPersistent(); }

    // Signs in, and answers the request for the list before the back end can.
    static void ListNewerGame(std::int64_t playedTime) {
        // The played time carries the saved game's counter, so a value above the local one makes
        // the game look newer.
        SavedGames::Get().listed.Raise({true}, {device::SavedGame{.title = "SaveSlot", .playedTime = playedTime}});
    }
};

TEST_F(CloudSave, TheSnapshotHoldsOptionalMembersOnlyWhenTheyAreSetAndReadsBack) {
    store::SetInt("delta_save", 3);
    store::SetInt("mail_rewarded", 1);
    const std::string text = CloudSaveManager::GrabJsonData();
    // The values are written as text, and delta_save comes first when it is set.
    EXPECT_TRUE(text.starts_with(R"({"delta_save":"3","achievements":)"));
    ValueTable snapshot = json::Parse(text).AsTable();
    EXPECT_EQ(snapshot.Get("mail_rewarded"), Value("True"));
    EXPECT_EQ(snapshot.Get("DoubleAmount"), Value("False"));
    EXPECT_FALSE(snapshot.Contains("twitter_rewarded"));

    // Covers a lower-case truth value and a member stored under another name, hslots to
    // hangar_slots. The 99 must not be taken over: loading a snapshot leaves the counter at 3.
    snapshot.Merge({{"mail_rewarded", "false"}, {"hslots", "4"}, {"delta_save", "99"}});
    CloudSaveManager::LoadDataFromSnapshot(snapshot);
    EXPECT_EQ(store::GetInt("mail_rewarded", -1), 0);
    EXPECT_EQ(store::GetInt("hangar_slots"), 4);
    EXPECT_EQ(CloudSaveManager::DeltaSave(), 3);
}

TEST_F(CloudSave, AFailedLoadLeavesTheCounterAndUploadsNothing) {
    // The account has no such game, so the back end refuses the load.
    SavedGames::Get().Connect();
    // Removes the listeners of the sign-in, so that it starts nothing by itself and the list
    // raised below is the first one handled.
    SavedGames::Get().connected.Clear();
    ASSERT_TRUE(RunUntil([] { return SavedGames::Get().IsConnected(); }));
    ListNewerGame(7);
    // Asks for a snapshot both before the manager is ready and after it; neither may move the
    // counter from 0.
    CloudSaveManager::CreateNewSnapshot();
    ASSERT_TRUE(RunUntil(CloudSaveManager::IsReady));
    CloudSaveManager::CreateNewSnapshot();
    EXPECT_EQ(CloudSaveManager::DeltaSave(), 0);
    EXPECT_FALSE(GPServicesSaveLoad::Instance->Synchronized);
}

TEST_F(CloudSave, AnUnreadableSnapshotStillMovesTheCounterPastIt) {
    ListNewerGame(7);
    // The broken text restores nothing, yet the counter still goes from 0 to 8, one past the
    // listed 7.
    SavedGames::Get().loaded.Raise({true}, {.data = "{broken"});
    EXPECT_TRUE(CloudSaveManager::IsReady());
    EXPECT_EQ(CloudSaveManager::DeltaSave(), 8);
}

TEST_F(CloudSave, OnlyAConfirmedDialogAsksForTheSavedGame) {
    int loads = 0;
    // Counts the answers to loads, so the single one must come from YES.
    SavedGames::Get().loaded.Add(nullptr, [&loads](const auto&, const auto&) { ++loads; });
    GPServicesSaveLoad::Instance->OnSpanshotLoadDialogComplete(GPServicesSaveLoad::DialogResult::NO);
    GPServicesSaveLoad::Instance->OnSpanshotLoadDialogComplete(GPServicesSaveLoad::DialogResult::YES);
    RunFor(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(CloudSave, TheLegacyPlayedTimeNeverWins) {
    // Although 20,000 is far above the local counter, the game is not loaded and this still counts
    // as a first launch.
    ListNewerGame(20'000);
    EXPECT_TRUE(CloudSaveManager::IsReady());
    EXPECT_TRUE(CloudSaveManager::IsFirstLaunch());
}

TEST_F(CloudSave, TheBackEndRefusesAnUnknownToken) {
    const web::RequestOptions options{.headers = {{"Authorization", "Bearer 00ff"}}};
    const web::Request request = web::Post("/saves/list", "{}", "application/json", options);
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Status(), 401);
}

TEST_F(CloudSave, TheKeychainClientLoadsOnlyANewerSnapshotWithACounter) {
    IOSKeyChainSaveLoad& client = *IOSKeyChainSaveLoad::Instance;
    // The cases build on one another. Without a counter the snapshot is passed over; 4 is loaded
    // and moves the counter to 5; the next one's 5 is then no newer, so its five slots are ignored
    // and hangar_slots ends at 3.
    const std::tuple<const char*, bool, int> cases[]{
        {R"({"hslots":"3"})", false, 0},
        {R"({"delta_save":"4","hslots":"3"})", true, 5},
        {R"({"delta_save":"5","hslots":"5"})", true, 5},
    };
    for (const auto& [stored, isSynchronized, counter] : cases) {
        device::keychain::Set("SaveSlot", stored);
        // Lets the same client run its start again for each stored text.
        client.Reopen();
        client.ManualStartInit();
        ASSERT_TRUE(RunUntil([&] { return client.doneAction; }));
        EXPECT_EQ(client.Synchronized, isSynchronized) << stored;
        EXPECT_EQ(CloudSaveManager::DeltaSave(), counter) << stored;
    }
    EXPECT_EQ(store::GetInt("hangar_slots"), 3);
    client.DeleteSave();
    EXPECT_EQ(device::keychain::Get("SaveSlot"), "");
}

TEST_F(CloudSave, TheTestSlotRestoresWithoutTheService) {
    GPServicesSaveLoad& client = *GPServicesSaveLoad::Instance;
    client.TestSave = client.Object().Add<GPEditorTestSave>();
    store::SetInt("LastReward", 2);
    client.CreateEditorSnapshot();
    // Clearing the reward shows that the 2 read below came back from the test slot.
    store::SetInt("LastReward", 0);
    client.DebugGameSaveLoad();
    EXPECT_EQ(store::GetInt("LastReward"), 2);
    EXPECT_EQ(CloudSaveManager::DeltaSave(), 4);
}

}  // namespace
}  // namespace vantorra
