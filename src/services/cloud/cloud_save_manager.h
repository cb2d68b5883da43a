#pragma once

#include <string>

#include "platform/scene/event.h"
#include "protocol/value.h"

namespace vantorra {

// Turns the player's progress into one cloud snapshot and back, keeps the save counter that decides which side is
// newer, and stands in front of this device's save clients. Whoever changes saved progress asks for a new snapshot.
class CloudSaveManager {
public:
    static constexpr const char* kSlotName = "SaveSlot";

    // Raised after a snapshot has been written to the settings store, for the owners that keep its keys in memory.
    static inline Event<> Restored;

    static int DeltaSave();
    static void SetDeltaSave(int value);
    static bool enableAutoloadCloud();
    static void SetEnableAutoloadCloud(bool enabled);

    static bool isDisabled();
    // Lost while the player is not signed in; the next upload carries the newer state.
    static void CreateNewSnapshot();
    static void ManualStartInit();
    static void ManualSkipInit();
    static bool IsReady();
    static bool IsFirstLaunch();
    // How far the cloud step has come, from 1 to 6.
    static int ProgressIndex();

    static bool IsSignedIn();
    static void SignOut();
    // Opens the cloud step again, for a start-up that is about to be replayed.
    static void ReopenCloudStep();

    static std::string GrabJsonData();
    // Raises an error at a member that cannot be read; those before it stay applied.
    static void LoadDataFromSnapshot(const ValueTable& data);

    static void TrySetBoolToDict(std::string_view name, ValueTable& dict);
    static void TrySetStringToDict(std::string_view name, ValueTable& dict);
    static void TrySetBoolToPrefs(std::string_view name, const ValueTable& data);
    static void TrySetStringToPrefs(std::string_view name, const ValueTable& data);
};

}  // namespace vantorra
