#pragma once

#include <string>

#include "services/cloud/save_client.h"

namespace vantorra {

// A client that keeps the snapshot as one text under a key, and reads the save counter from the snapshot itself.
class KeyValueSaveClient : public SaveClient {
public:
    void CreateNewSnapshot() override;
    void DeleteSave();

    static void Describe(Type<KeyValueSaveClient>& type);

protected:
    // Loads the stored text if it is newer than the device's progress, and ends the step.
    void Adopt(const std::string& stored);
    void Log(std::string_view line) const;

private:
    virtual std::string_view LogPrefix() const = 0;
    virtual void Store(const std::string& text) = 0;

    void LoadIfNewer(const std::string& stored);
};

// Keeps the snapshot in the cloud's key-value store. It skips its step when created, and runs it only when asked.
class IOSSaveLoad : public KeyValueSaveClient {
public:
    static inline Ref<IOSSaveLoad> Instance;

    void ManualSkipInit() override;
    bool IsDisabled() const override { return true; }

    static void Describe(Type<IOSSaveLoad>& type);

private:
    void OnCreate() override;
    void BeginStep() override;
    std::string_view LogPrefix() const override { return "IOSSAVE: "; }
    void Store(const std::string& text) override;

    void OnSignedIn(const std::string& error);
    void OnCloudDataReceived(const std::optional<std::string>& stored);
};

// Keeps the snapshot in the device's keychain.
class IOSKeyChainSaveLoad : public KeyValueSaveClient {
public:
    static inline Ref<IOSKeyChainSaveLoad> Instance;

    void ManualSkipInit() override;

    static void Describe(Type<IOSKeyChainSaveLoad>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void BeginStep() override;
    std::string_view LogPrefix() const override { return "KeyChain: "; }
    void Store(const std::string& text) override;
};

}  // namespace vantorra
