/*
 * Connects a game page to the mailru script library and loads the player, the friends and those
 * friends who use the game. Initialize evaluates the start script, waits for the MMApiInitialized
 * message, then sends its requests one after another and awaits each of them. Calls pass through
 * the queue in PageAPI, and CallScript spreads their parameter list into script arguments. The
 * page's address must supply the parameters read here, or PageParameter raises an error.
 */
#include "services/social/mm_api.h"

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/device/page.h"
#include "services/social/social_network.h"
#include "services/social/social_users.h"

namespace vantorra {
namespace {

constexpr const char* kPlayerParameter = "vid";

// The placeholders take the key and three open statements from Sending. The two listeners close
// theirs with the event as JSON, and the last one is closed with an empty text, which reports that
// the library is ready.
constexpr std::string_view kInitScript = R"(
mailru.loader.require('api', function() {{
   mailru.app.init('{}');
   mailru.events.listen(mailru.common.events.permissionsChange, function(event) {{ {}$.toJSON(event)); }});
   mailru.events.listen(mailru.app.events.friendsInvitation, function(event) {{ {}$.toJSON(event)); }});
   {}'');
}});)";

// The method stands in the script as a name, where escaping cannot protect it.
bool IsDottedName(std::string_view method) {
    // "common.users.getInfo" passes, while a quote, a space or a bracket fails. The unsigned
    // parameter matters, because isalnum is undefined for negative char values.
    return std::all_of(method.begin(), method.end(),
                       [](unsigned char letter) { return std::isalnum(letter) != 0 || letter == '.'; });
}

}  // namespace

REGISTER_COMPONENT(MMAPI);

void MMAPI::Describe(Type<MMAPI>& type) {
    type.Base<PageAPI>();
    DESCRIBE_FIELDS(privateKey, installApplication, permissions);
    type.Operation("MMTestOK", &MMAPI::OnTestPassed);
    type.Operation("MMTestFaild", &MMAPI::OnTestFailed);
    type.Operation("MMApiResult", &MMAPI::OnResult);
    DESCRIBE_OPERATIONS(MMApiInitialized, MMPermissionsChange, MMFriendsInvitation);
}

SocialUser MMAPI::NewUser() const {
    return {std::make_shared<MMUser>()};
}

PageAPI::Dialect MMAPI::GetDialect() const {
    return {"MM", "mailru", "MM API Request", "MM API Result:\r\n", "MM API Result: call callback faild\r\n"};
}

void MMAPI::LogTestResult(bool found) const {
    log::Info("Test MM result: " + Value(found).ToText());
}

// OnResult takes a request out of the pending map at its first reply, so a second reply with the
// same id also ends here.
void MMAPI::OnStrayReply(bool hasId) const {
    log::Info(hasId ? "MM API: request with rId not found!" : "MM API: rId not found in result!");
}

Routine MMAPI::Initialize() {
    // Escaped once and used twice: the mask in the log has to match the key in the form in which
    // it stands in the script.
    const std::string key = device::page::Escape(privateKey);
    JSHelper::Eval(fmt::format(kInitScript, key, Sending("MMPermissionsChange"), Sending("MMFriendsInvitation"),
                               Sending("MMApiInitialized")),
                   "InitMMApi", key);
    co_await WaitUntilLibraryIsReady();
    if (NeedsInstallation() && installApplication) {
        // Evaluated directly, outside the request queue, and the routine goes on without waiting
        // for the player's answer.
        JSHelper::Eval("mailru.app.users.requireInstallation(" + JSONExtender::ToJSON(permissions, true) + ");");
    }

    const List<std::string> player(1, GetUserById(PageParameter(kPlayerParameter))->UserId());
    // The reply goes to ParseUserList, where LoadUserList sets CurrentUser once it meets the uid
    // that equals the page's "vid".
    const Request own = LoadUsers(player);
    co_await own;
    const Request friends =
        Api("common.friends.getExtended", ValueList(), [this](const PageRequest& reply) { LoadFriends(reply); });
    // OnResult runs LoadFriends in the same call that marks the request done, so the friends are
    // in place before the next request is queued.
    co_await friends;
    const Request players = Api("common.friends.getAppUsers", ValueList());
    co_await players;
    for (const Value& id : players->ResponseList()) {
        SocialNetwork::FriendsInGame[id.ToText()] = GetUserById(id.ToText());
    }
    log::Info("initialization done");
}

// With "notification" needed, is_app_user "1" and ext_perm "stream,notification" give false.
// Either another is_app_user value or an ext_perm without "notification" gives true.
bool MMAPI::NeedsInstallation() const {
    const List<std::string> granted = strings::Split(PageParameter("ext_perm"), ',');
    return strings::Trim(PageParameter("is_app_user")) != "1" ||
           std::any_of(permissions.begin(), permissions.end(),
                       [&](const std::string& needed) { return !granted.Contains(needed); });
}

// The friends come with their data, so nothing is left to ask for.
void MMAPI::LoadFriends(const PageRequest& request) {
    LoadUserList(request, kPlayerParameter);
    // Has to follow the load, during which GetUserById puts the ids of new friends into
    // usersToLoad.
    usersToLoad.clear();
}

// Each parameter becomes one argument after the callback.
std::string MMAPI::CallScript(const PageRequest& request) const {
    // Runs when OnFrame sends the request, not when Api queues it.
    if (!IsDottedName(request.method)) throw Error("\"" + request.method + "\" is no method name");
    std::string arguments;
    for (const Value& parameter : request.parameters.AsList()) {
        arguments += ", " + JSONExtender::ToJSON(parameter, true);
    }
    return fmt::format(
        " console.log('mm api call: {0}');\r\nmailru.{0}(function(data) {{ \r\n"
        "     {1}$.toJSON({{ response: data, rId: \"{2}\" }})); \r\n}}{3});",
        request.method, Sending("MMApiResult"), request.id, arguments);
}

std::pair<std::string, Value> MMAPI::UserQuery(const List<std::string>& uids) const {
    // The outer list holds the arguments and the inner one is the single argument. Without the
    // outer list CallScript would pass the ids as separate arguments.
    return {"common.users.getInfo", ValueList(1, ValueList(uids.begin(), uids.end()))};
}

void MMAPI::ParseUserList(const PageRequest& request) {
    log::Info("MM API: ParseUserList");
    LoadUserList(request, kPlayerParameter);
}

}  // namespace vantorra
