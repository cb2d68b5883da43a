/*
 * Keeps texts under keys in two places: cloud_values on the back end and keychain in a local JSON
 * file. Cloud writes wait in unsent and leave through SendNext, one call at a time, while reads go
 * straight to the back end. The keychain has no copy in memory, so each call reads the file again.
 */
#include "platform/device/key_values.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/device/account.h"

namespace vantorra::device {
namespace {

// Values go out one at a time, so that an older one cannot overtake a newer.
std::map<std::string, std::string> unsent;
bool isSending = false;

// Takes the lowest key, not the oldest. If "a" is set to 1, 2 and 3 while 1 is on its way, 3
// replaces 2 and 2 is never sent.
void SendNext() {
    if (isSending || unsent.empty()) return;
    isSending = true;
    const auto entry = unsent.extract(unsent.begin());
    account::Call("/values/set", {{"key", entry.key()}, {"value", entry.mapped()}}, [](const account::Reply& reply) {
        if (!reply.error.empty()) log::Error("A cloud value was not stored: " + reply.error);
        // This must be cleared before SendNext, which would otherwise return at once and leave the
        // rest waiting.
        isSending = false;
        SendNext();
    });
}

std::string KeychainFile() {
    return files::DataFolder() + "/keychain";
}

ValueTable ReadKeychain() {
    if (!files::Exists(KeychainFile())) return {};
    // A file that exists but cannot be read is parsed as empty text, not taken for an empty
    // keychain.
    return json::Parse(files::Read(KeychainFile()).value_or("")).AsTable();
}

}  // namespace

void cloud_values::SignIn(std::function<void(const std::string&)> done) {
    account::SignIn([done = std::move(done)](const account::Reply& reply) { done(reply.error); });
}

void cloud_values::Request(const std::string& key, std::function<void(const std::optional<std::string>&)> done) {
    account::Call("/values/get", {{"key", key}}, [done = std::move(done)](const account::Reply& reply) {
        const Value& value = reply.body.Get("value");
        done(value.Is(Value::Kind::Text) ? std::optional(value.AsText()) : std::nullopt);
    });
}

void cloud_values::Set(const std::string& key, const std::string& value) {
    unsent[key] = value;
    SendNext();
}

std::string keychain::Get(const std::string& key) {
    return ReadKeychain().Get(key).TextOr("");
}

void keychain::Set(const std::string& key, const std::string& value) {
    ValueTable values = ReadKeychain();
    values[key] = value;
    if (!files::Write(KeychainFile(), json::Write(values), files::Access::UserOnly))
        throw Error("the keychain cannot be written");
}

}  // namespace vantorra::device
