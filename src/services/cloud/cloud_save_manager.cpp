/*
 * Routes cloud operations to the save clients of the running device: two on iOS, one elsewhere.
 * The save counter and the autoload flag live in the settings store and are read from there on
 * each use, with no copy kept here. Starting, skipping, signing out and reopening go to all of the
 * device's clients, while questions with a single answer, such as the progress index, are put to
 * one of them.
 */
#include "services/cloud/cloud_save_manager.h"

#include "core/player_prefs_extended.h"
#include "platform/base/application.h"
#include "services/cloud/gp_services_save_load.h"
#include "services/cloud/ios_save_clients.h"

namespace vantorra {
namespace {

constexpr const char* kCounterKey = "delta_save";
constexpr const char* kAutoloadKey = "autoload_GP";
// A new installation that has uploaded once stands at 1; one that has restored a snapshot stands higher.
constexpr int kFirstLaunchCounters = 2;

bool IsIos() {
    return application::Device() == DeviceKind::Ios;
}

// On iOS the keychain survives a reinstallation and the key-value store reaches other devices, so both are kept.
List<Ref<SaveClient>> Clients() {
    if (IsIos()) return {IOSKeyChainSaveLoad::Instance, IOSSaveLoad::Instance};
    return {GPServicesSaveLoad::Instance};
}

}  // namespace

int CloudSaveManager::DeltaSave() {
    return PlayerPrefsExtended::GetInt(kCounterKey);
}
void CloudSaveManager::SetDeltaSave(int value) {
    PlayerPrefsExtended::SetInt(kCounterKey, value);
}
bool CloudSaveManager::enableAutoloadCloud() {
    return PlayerPrefsExtended::GetBool(kAutoloadKey);
}
void CloudSaveManager::SetEnableAutoloadCloud(bool enabled) {
    PlayerPrefsExtended::SetBool(kAutoloadKey, enabled);
}

bool CloudSaveManager::isDisabled() {
    return Clients().front()->IsDisabled();
}

void CloudSaveManager::CreateNewSnapshot() {
    if (!IsSignedIn()) return;
    for (const Ref<SaveClient>& client : Clients()) {
        if (client) client->CreateNewSnapshot();
    }
}

void CloudSaveManager::ManualStartInit() {
    for (const Ref<SaveClient>& client : Clients()) {
        // IOSSaveLoad ends its step as soon as it is created, so on iOS the step has to be opened
        // again before it can start.
        if (IsIos()) client->Reopen();
        client->ManualStartInit();
    }
}

void CloudSaveManager::ManualSkipInit() {
    for (const Ref<SaveClient>& client : Clients()) {
        client->ManualSkipInit();
    }
}

bool CloudSaveManager::IsReady() {
    const List<Ref<SaveClient>> clients = Clients();
    // On iOS both clients must have finished. A client that does not exist yet counts as not
    // ready.
    return std::all_of(clients.begin(), clients.end(), [](const auto& client) { return client && client->doneAction; });
}

bool CloudSaveManager::IsFirstLaunch() {
    return DeltaSave() < kFirstLaunchCounters;
}
int CloudSaveManager::ProgressIndex() {
    // On iOS the last client is IOSSaveLoad, the one that passes through a sign-in stage; the
    // keychain client has none.
    return Clients().back()->debugIndex;
}

bool CloudSaveManager::IsSignedIn() {
    // On iOS this is the keychain client's own flag, so snapshots can still go to the keychain
    // when the key-value store could not sign in; each client checks its own Synchronized before
    // it writes.
    if (IsIos()) return IOSKeyChainSaveLoad::Instance && IOSKeyChainSaveLoad::Instance->Synchronized;
    return device::SavedGames::Get().IsConnected();
}

void CloudSaveManager::SignOut() {
    for (const Ref<SaveClient>& client : Clients()) {
        client->Synchronized = false;
    }
    device::SavedGames::Get().Disconnect();
}

void CloudSaveManager::ReopenCloudStep() {
    for (const Ref<SaveClient>& client : Clients()) {
        client->Reopen();
    }
    // No login panel will be shown to start it.
    if (enableAutoloadCloud()) ManualStartInit();
}

}  // namespace vantorra
