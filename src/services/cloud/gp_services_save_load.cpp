/*
 * Runs the cloud step as a chain of events from the saved-games service: connecting leads to
 * listing, and listing to either an upload or a load. EndStep closes the step after success,
 * failure, disconnection or a timeout, and the handlers check doneAction so that a late answer
 * neither starts an upload nor applies a snapshot. Two members hold uploads back: Synchronized,
 * until the list has been read, and _awaitedPlayedTime, while a newer cloud copy is loading.
 */
#include "services/cloud/gp_services_save_load.h"

#include "core/helpers/utilities.h"
#include "core/singleton.h"
#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/render/image.h"
#include "platform/scene/type.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

using device::SavedGame;
using device::SavedGames;

// Saved games from before the counter carry this played time.
constexpr int kLegacyPlayedTime = 20'000;
// The test slot must never look like a first launch.
constexpr int kLowestTestCounter = 3;

std::string DescribeNow() {
    const DateTime::Calendar now = DateTime::Now().ToCalendar();
    return fmt::format("Modified data at: {:02}/{:02}/{:04} {}:{:02}:{:02}", now.month, now.day, now.year, now.hour,
                       now.minute, now.second);
}

int RaiseCounter() {
    CloudSaveManager::SetDeltaSave(math::TruncateToInt(CloudSaveManager::DeltaSave() + 1.0));
    return CloudSaveManager::DeltaSave();
}

// Played time is the save counter, so the copy with more saves behind it wins: 14 beats 12. On a
// tie the own copy is kept.
void KeepLongerPlayed(const SavedGame& own, const SavedGame& conflicting) {
    log::Info("Conflict Detected: ");
    SavedGames::Get().Resolve(conflicting.playedTime > own.playedTime ? conflicting : own);
}

}  // namespace

REGISTER_COMPONENT(GPEditorTestSave);
REGISTER_COMPONENT(GPServicesSaveLoad);

void GPEditorTestSave::Describe(Type<GPEditorTestSave>& type) {
    DESCRIBE_FIELDS(enable, DeltaSave, Description, Data, size);
}

void GPServicesSaveLoad::Describe(Type<GPServicesSaveLoad>& type) {
    type.Base<SaveClient>();
    DESCRIBE_FIELDS(TestSave);
    DESCRIBE_OPERATIONS(CreateEditorSnapshot, DebugGameSaveLoad);
}

void GPServicesSaveLoad::OnCreate() {
    // An instance that is not published subscribes to nothing. The handlers are added before
    // ManualStartInit below, so that no answer to its connection is missed.
    if (!PublishForTheRun(Instance, *this)) return;
    SavedGames& service = SavedGames::Get();
    service.connected.Add(this, [this] { OnPlayerConnected(); });
    service.listed.Add(this, std::bind_front(&GPServicesSaveLoad::OnGamesListed, this));
    service.loaded.Add(this, std::bind_front(&GPServicesSaveLoad::OnGameLoaded, this));
    service.saved.Add(this,
                      [](const device::Outcome& outcome) { log::Info("ActionGameSaveResult: " + outcome.message); });
    service.conflict.Add(this, KeepLongerPlayed);
    service.connectionResult.Add(this, [](const std::string& code) { log::Info("Connection result: " + code); });
    service.newSaveRequested.Add(this, [] { log::Info("New  Game Save Requested, Creating new save.."); });
    service.disconnected.Add(this, [this] {
        EndStep();
        log::Info("Player Disconnected");
    });
    if (CloudSaveManager::enableAutoloadCloud() && application::Device() != DeviceKind::Ios) ManualStartInit();
}

void GPServicesSaveLoad::BeginStep() {
    SavedGames::Get().Connect();
    StartRoutine(WatchConnection());
}

// A step that ends while the newer cloud copy is still on its way must not upload over it.
void GPServicesSaveLoad::EndStep() {
    // OnGameLoaded empties this member after a successful load, so a value still here means that
    // the load failed or was cut short.
    if (std::exchange(_awaitedPlayedTime, std::nullopt)) Synchronized = false;
    SaveClient::EndStep();
}

Routine GPServicesSaveLoad::WatchConnection() {
    co_await Seconds(checkTimeoutSecond);
    const SavedGames::State state = SavedGames::Get().GetState();
    // Only a connection still not established is given up. Once connected, listing and loading may
    // take longer than the 10 seconds.
    if (state == SavedGames::State::Connecting || state == SavedGames::State::Unconfigured) EndStep();
}

void GPServicesSaveLoad::OnPlayerConnected() {
    if (doneAction || debugIndex >= kSignedIn) return;
    debugIndex = kSignedIn;
    log::Info("Loading saved games.. ");
    SavedGames::Get().ListAll();
}

void GPServicesSaveLoad::OnGamesListed(const device::Outcome& outcome, const List<SavedGame>& games) {
    if (doneAction) return;
    debugIndex = kListAnswered;
    if (!outcome.succeeded) {
        log::Info("ActionAvailableGameSavesLoaded not succeeded!");
        return EndStep();
    }
    debugIndex = kListRead;
    // Set before the comparison because CreateNewSnapshot below does nothing without it.
    Synchronized = true;
    CloudSaveManager::SetEnableAutoloadCloud(true);

    const int playedTime = games.empty() ? 0 : static_cast<int>(games.front().playedTime);
    // A legacy played time of 20000 counts as 0, so the device's progress wins over it. Otherwise
    // a device at 3 loads a cloud copy at 7, while 7 against 7 uploads.
    const int cloudCounter = playedTime == kLegacyPlayedTime ? 0 : playedTime;
    if (!games.empty()) _firstListedTitle = games.front().title;
    if (games.empty() || CloudSaveManager::DeltaSave() >= cloudCounter) {
        CreateNewSnapshot();
        return EndStep();
    }
    // Set before the load is requested, so that a return to the menu meanwhile cannot upload over
    // the newer copy.
    _awaitedPlayedTime = cloudCounter;
    debugIndex = kLoading;
    SavedGames::Get().Load(_firstListedTitle);
}

void GPServicesSaveLoad::OnGameLoaded(const device::Outcome& outcome, const SavedGame& game) {
    log::Info("ActionGameSaveLoaded: " + outcome.message);
    if (outcome.succeeded && !doneAction) {
        try {
            CloudSaveManager::LoadDataFromSnapshot(json::Parse(game.data).AsTable());
        } catch (const std::exception& error) {
            log::Error(std::string("Snapshot load error: ") + error.what());
        }
        // With the cloud at 7 the counter becomes 7 and then 8, so the next start finds the device
        // ahead and does not load the same copy again. Emptying the member also lets uploads
        // resume.
        if (_awaitedPlayedTime) {
            CloudSaveManager::SetDeltaSave(*std::exchange(_awaitedPlayedTime, std::nullopt));
            RaiseCounter();
        }
    }
    EndStep();
    log::Info("Games Loaded: " + outcome.message);
}

void GPServicesSaveLoad::CreateNewSnapshot() {
    if (!Synchronized || _awaitedPlayedTime) return;
    log::Info("Create new snapshot");
    if (!SavedGames::Get().IsConnected()) return;
    try {
        // Raised before the data is gathered, so that the played time and the delta_save inside
        // the JSON agree: a device at 4 sends 5 in both and stays at 5.
        const int counter = RaiseCounter();
        SavedGames::Get().Save({.title = CloudSaveManager::kSlotName,
                                .description = DescribeNow(),
                                .playedTime = counter,
                                .data = CloudSaveManager::GrabJsonData(),
                                .coverPng = EncodePng(Image(1, 1))});
    } catch (const std::exception& error) {
        log::Error(error.what());
    }
}

void GPServicesSaveLoad::OnSceneLoaded(int /*buildIndex*/) {
    // The first main menu of a run only uses up the flag and uploads nothing; later arrivals
    // upload. In other scenes the && leaves the flag untouched.
    if (Utilities::IsMainMenu() && !std::exchange(firstLaunchMainScene, false)) CreateNewSnapshot();
}

void GPServicesSaveLoad::OnSpanshotLoadDialogComplete(DialogResult result) {
    if (result == DialogResult::YES) SavedGames::Get().Load(_firstListedTitle);
}

void GPServicesSaveLoad::CreateEditorSnapshot() {
    log::Error("Create new DEBUG save snapshot");
    TestSave->Description = DescribeNow();
    // A raised counter of 1 is stored as 3, while 8 stays 8.
    TestSave->DeltaSave = std::max(RaiseCounter(), kLowestTestCounter);
    TestSave->Data = CloudSaveManager::GrabJsonData();
    TestSave->size = static_cast<int>(TestSave->Data.size());
    TestSave->enable = true;
}

void GPServicesSaveLoad::DebugGameSaveLoad() {
    // An error in the restore leaves this method before the counter is set. On success a test save
    // at 3 puts the device at 4.
    CloudSaveManager::LoadDataFromSnapshot(json::Parse(TestSave->Data).AsTable());
    CloudSaveManager::SetDeltaSave(TestSave->DeltaSave + 1);
}

}  // namespace vantorra
