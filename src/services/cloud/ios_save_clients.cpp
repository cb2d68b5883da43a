/*
 * Keeps the snapshot as one text under one key in two iOS stores, the keychain and the cloud
 * key-value store. The shared base compares the counter inside a stored text with the device's,
 * restores or skips the snapshot, and writes new ones through Store, which each client supplies.
 * The keychain client reads its text at once, while the other signs in first and then waits for
 * the answer. Uploads are allowed only after Adopt has gone through without an error.
 */
#include "services/cloud/ios_save_clients.h"

#include "core/singleton.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/strings.h"
#include "platform/device/key_values.h"
#include "platform/scene/type.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {

REGISTER_COMPONENT(IOSSaveLoad);
REGISTER_COMPONENT(IOSKeyChainSaveLoad);

void KeyValueSaveClient::Describe(Type<KeyValueSaveClient>& type) {
    type.Base<SaveClient>();
    DESCRIBE_OPERATIONS(DeleteSave);
}

void KeyValueSaveClient::Log(std::string_view line) const {
    log::Info(fmt::format("{}{}", LogPrefix(), line));
}

void KeyValueSaveClient::Adopt(const std::string& stored) {
    // Nothing is uploaded while the snapshot is half applied.
    Synchronized = false;
    try {
        LoadIfNewer(stored);
        // Also reached when the store is empty or holds an older snapshot, since the device may
        // then write over it.
        Synchronized = true;
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}Snapshot load error: {}", LogPrefix(), error.what()));
    }
    EndStep();
    CloudSaveManager::SetEnableAutoloadCloud(true);
}

void KeyValueSaveClient::LoadIfNewer(const std::string& stored) {
    if (stored.empty()) return Log("Save data is empty");
    Log("Save data taked");
    const ValueTable snapshot = json::Parse(stored).AsTable();
    const int storedCounter = strings::ParseInt(snapshot.Get("delta_save").ToText());
    // A stored 5 is skipped by a device at 5 or 6; a device at 0 loads it and goes to 6 below.
    if (CloudSaveManager::DeltaSave() >= storedCounter) return Log("Snapshot too old! Skip");
    Log("Loading");
    debugIndex = kLoading;
    CloudSaveManager::LoadDataFromSnapshot(snapshot);
    // Set last, so that a restore that throws leaves the counter as it was and the same snapshot
    // can be tried again.
    CloudSaveManager::SetDeltaSave(math::TruncateToInt(storedCounter + 1.0));
}

void KeyValueSaveClient::CreateNewSnapshot() {
    if (!Synchronized) return;
    Log("Create new snapshot");
    try {
        const std::string text = CloudSaveManager::GrabJsonData();
        // The text holds the counter from before the raise: a device at 4 stores 4 and moves to 5,
        // and so later skips its own copy. If Store throws, the counter stays at 4.
        Store(text);
        CloudSaveManager::SetDeltaSave(math::TruncateToInt(CloudSaveManager::DeltaSave() + 1.0));
        Log(fmt::format("Success save {} characters. \n{}", text.size(), text));
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}Snapshot save error: {}", LogPrefix(), error.what()));
    }
}

void KeyValueSaveClient::DeleteSave() {
    // LoadIfNewer takes an empty text to mean that there is no save.
    if (Synchronized) Store({});
}

void IOSSaveLoad::Describe(Type<IOSSaveLoad>& type) {
    type.Base<KeyValueSaveClient>();
}

void IOSSaveLoad::OnCreate() {
    if (PublishForTheRun(Instance, *this)) ManualSkipInit();
}

void IOSSaveLoad::ManualSkipInit() {
    Log("Skip gamecenter");
    EndStep();
}

void IOSSaveLoad::BeginStep() {
    Log("Start");
    device::cloud_values::SignIn(WhileAlive([this](const std::string& error) { OnSignedIn(error); }));
}

void IOSSaveLoad::OnSignedIn(const std::string& error) {
    // The step may have been skipped or ended before the sign-in answers; the stored text is then
    // not requested.
    if (doneAction) return;
    if (!error.empty()) {
        Log("Player Connected ERROR: " + error);
        return EndStep();
    }
    device::cloud_values::Request(
        CloudSaveManager::kSlotName,
        WhileAlive([this](const std::optional<std::string>& stored) { OnCloudDataReceived(stored); }));
    debugIndex = kSignedIn;
    Log("Player Connected");
}

void IOSSaveLoad::OnCloudDataReceived(const std::optional<std::string>& stored) {
    Log(std::string("OnCloudDataReceivedAction. Key: ") + CloudSaveManager::kSlotName);
    // No value at all ends the step without allowing uploads, while an empty text goes through
    // Adopt, which allows them.
    if (!doneAction) stored ? Adopt(*stored) : EndStep();
}

void IOSSaveLoad::Store(const std::string& text) {
    device::cloud_values::Set(CloudSaveManager::kSlotName, text);
}

void IOSKeyChainSaveLoad::Describe(Type<IOSKeyChainSaveLoad>& type) {
    type.Base<KeyValueSaveClient>();
}

void IOSKeyChainSaveLoad::OnCreate() {
    PublishForTheRun(Instance, *this);
}

void IOSKeyChainSaveLoad::OnStart() {
    // Done here and not in OnCreate because ManualStartInit drives both iOS clients, and each
    // publishes itself in its own OnCreate.
    if (application::Device() == DeviceKind::Ios && CloudSaveManager::enableAutoloadCloud())
        CloudSaveManager::ManualStartInit();
}

void IOSKeyChainSaveLoad::ManualSkipInit() {
    Log("Skip keychain");
    EndStep();
}

void IOSKeyChainSaveLoad::BeginStep() {
    Log("Start");
    Adopt(device::keychain::Get(CloudSaveManager::kSlotName));
}

void IOSKeyChainSaveLoad::Store(const std::string& text) {
    device::keychain::Set(CloudSaveManager::kSlotName, text);
}

}  // namespace vantorra
