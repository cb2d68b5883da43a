#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "protocol/web.h"

namespace vantorra {

// The client of the back end's table service. It also owns the player GUID: a random id, made once for an installation,
// by which the back end knows the player's rows. The GUID is a secret and stays out of the log.
class WebDatabase : public SingletonPersistent<WebDatabase> {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* PLAYER_GUID_PREFS_KEY = "PLAYER_GUID";

    // A path stands for that path on the game's server.
    std::string databaseURL;
    std::string project = "com.vantorra.game";
    // Both must be what the back end was started with.
    int tagKey = protocol::TableKeys().tag;
    int argumentKey = protocol::TableKeys().argument;

    static const std::string& PlayerGUID();
    // The GUID that this run has already read stays in use until the next.
    static void ResetPlayerGUID();
    static std::string GetNewEncryptedGuid();

    // Sends one row and reads no reply.
    void SetValues(const std::string& tableName, const ValueTable& valuesDictionary) const;
    // For the caller to start on a component of its own. `onError` may be left out.
    Routine GetValues(std::string tableName, std::string query, std::vector<std::string> arguments, Callback onSuccess,
                      Callback onError = {}) const;

    static void Describe(Type<WebDatabase>& type);

private:
    std::string UrlOf(const std::string& tableName, const char* request) const;

    static inline std::string PlayerGUIDCached;
};

}  // namespace vantorra
