/*
 * Builds the requests to the table service and looks after the stored player GUID. Reads and
 * writes both go out as GET requests that share the address made by UrlOf. A write adds its row,
 * encoded with argumentKey, and a read adds a query with its arguments and passes the body to a
 * callback.
 */
#include "services/back_end/web_database.h"

#include "core/player_prefs_extended.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/web/request.h"

namespace vantorra {

REGISTER_COMPONENT(WebDatabase);

void WebDatabase::Describe(Type<WebDatabase>& type) {
    DESCRIBE_FIELDS(databaseURL, project, tagKey, argumentKey);
}

const std::string& WebDatabase::PlayerGUID() {
    if (PlayerGUIDCached.empty()) {
        // Looking for the key first keeps a GUID from an earlier run; a new one is made just when
        // none is stored.
        if (!PlayerPrefsExtended::HasKey(PLAYER_GUID_PREFS_KEY)) ResetPlayerGUID();
        PlayerGUIDCached = PlayerPrefsExtended::GetString(PLAYER_GUID_PREFS_KEY);
    }
    return PlayerGUIDCached;
}

void WebDatabase::ResetPlayerGUID() {
    PlayerPrefsExtended::SetString(PLAYER_GUID_PREFS_KEY, GetNewEncryptedGuid());
}

std::string WebDatabase::GetNewEncryptedGuid() {
    // Needs the instance for its tagKey. The cast keeps the low 8 bits, so 300 would act as 44.
    return protocol::NewPlayerGuid(static_cast<std::uint8_t>(Instance()->tagKey));
}

void WebDatabase::SetValues(const std::string& tableName, const ValueTable& valuesDictionary) const {
    const std::string row = protocol::EncodeRow(valuesDictionary, static_cast<std::uint8_t>(argumentKey));
    // The encoded row is escaped so that characters with a meaning in an address cannot split the
    // parameter.
    web::Get(UrlOf(tableName, "set") + "&_arguments=" + web::Escape(row));
}

// The texts are taken by value because the routine goes on after the caller's own strings may be
// gone. One of the two callbacks runs at the end. onSuccess is called without a check and must be
// set.
Routine WebDatabase::GetValues(std::string tableName, std::string query, std::vector<std::string> arguments,
                               Callback onSuccess, Callback onError) const {
    const web::Request request = web::Get(
        fmt::format("{}&_query={}&_arguments={}", UrlOf(tableName, "get"), query, strings::Join(arguments, ",")));
    co_await request;
    if (request.Failed()) {
        log::Error(request.Error());
        if (onError) onError(request.Error());
    } else {
        onSuccess(request.Body());
    }
}

std::string WebDatabase::UrlOf(const std::string& tableName, const char* request) const {
    return fmt::format("{}?_project={}&_version={}&_table={}&_request={}", databaseURL, project, application::Version(),
                       tableName, request);
}

}  // namespace vantorra
