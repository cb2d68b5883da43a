#pragma once

#include <optional>
#include <string>

#include "platform/device/saved_games.h"
#include "services/cloud/save_client.h"

namespace vantorra {

// A saved game in memory, for working without the service.
class GPEditorTestSave : public Component {
public:
    bool enable = false;
    int DeltaSave = 0;
    std::string Description;
    std::string Data;
    int size = 0;

    static void Describe(Type<GPEditorTestSave>& type);
};

// The saved-games client. Once a run it decides whether the cloud's snapshot or the device's progress is newer, and
// loads or uploads; after that it uploads whenever asked and on every return to the menu. The save counter travels as
// the saved game's played time.
class GPServicesSaveLoad : public SaveClient {
public:
    enum class DialogResult { YES, NO, CLOSED };

    static constexpr int checkTimeoutSecond = 10;
    static inline Ref<GPServicesSaveLoad> Instance;

    Ref<GPEditorTestSave> TestSave;

    void CreateNewSnapshot() override;
    void CreateEditorSnapshot();
    void DebugGameSaveLoad();
    void OnSpanshotLoadDialogComplete(DialogResult result);

    static void Describe(Type<GPServicesSaveLoad>& type);

private:
    void OnCreate() override;
    void OnSceneLoaded(int buildIndex) override;
    void BeginStep() override;
    void EndStep() override;

    Routine WatchConnection();
    void OnPlayerConnected();
    void OnGamesListed(const device::Outcome& outcome, const List<device::SavedGame>& games);
    void OnGameLoaded(const device::Outcome& outcome, const device::SavedGame& game);

    static inline bool firstLaunchMainScene = true;

    std::string _firstListedTitle;
    // The played time of the saved game whose load is pending.
    std::optional<int> _awaitedPlayedTime;
};

}  // namespace vantorra
