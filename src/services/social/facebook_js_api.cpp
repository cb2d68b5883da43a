/*
 * Logs the player in through Facebook's script library and fills the shared SocialNetwork
 * registries with the player's friends. Initialize sends the login script to the page and waits;
 * the page's FBJSInit message sets _apiInitialized, which frees both that routine and the request
 * queue in PageAPI::OnFrame. Queued calls become script text in CallScript, and their replies come
 * back through PageAPI::OnResult to the callbacks given here.
 */
#include "services/social/facebook_js_api.h"

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/device/page.h"
#include "services/social/social_network.h"
#include "services/social/social_users.h"

namespace vantorra {
namespace {

using Json = JSONExtender;

constexpr int kFriendLimit = 5000;

// A format string, so doubled braces come out as single ones. The second placeholder takes the
// open statement from Sending, and the extra ")" after toJSON closes it. A refused login calls
// Login again, so FBJSInit is sent only after a login has succeeded.
constexpr std::string_view kInitScript = R"(
  FB.init({{
    appId      : '{}',
    status     : true, // check login status
    cookie     : true, // enable cookies
    xfbml      : false // dont parse XFBML
  }});

function InitOstrel(response){{
    console.log('FBJSInit');
    {}$.toJSON(response.authResponse));
}}

function Login(){{
    FB.getLoginStatus(function(response) {{
       if(response.status === 'connected') {{
          InitOstrel(response);
       }} else {{
          FB.login(function(response) {{
             if(response.authResponse) {{
               InitOstrel(response);
             }} else {{
               alert('Error login. Try again!');
               Login();
             }}
          }});
       }}
    }});
}}

Login();
)";

}  // namespace

REGISTER_COMPONENT(FacebookJSAPI);

void FacebookJSAPI::Describe(Type<FacebookJSAPI>& type) {
    type.Base<PageAPI>();
    DESCRIBE_FIELDS(appId);
    // These names must equal the dialect's tag plus "TestOK" and "TestFaild", because
    // TestAndInitialize builds the message names that way.
    type.Operation("FBJSTestOK", &FacebookJSAPI::OnTestPassed);
    type.Operation("FBJSTestFaild", &FacebookJSAPI::OnTestFailed);
    type.Operation("FBJSApiResult", &FacebookJSAPI::OnResult);
    DESCRIBE_OPERATIONS(FBJSInit);
}

std::string FacebookJSAPI::BaseUrl() {
    return SocialNetwork::WithScheme(content::Table("social")["graph"].Text());
}

SocialUser FacebookJSAPI::NewUser() const {
    return {std::make_shared<FacebookJSUser>()};
}

PageAPI::Dialect FacebookJSAPI::GetDialect() const {
    return {"FBJS", "FB", "FB API Request", "FBJSApiResult:\r\n", "FBJSApiResult: call callback faild\r\n"};
}

Routine FacebookJSAPI::Initialize() {
    log::Info("FBJS API: InitFBJSApi");
    JSHelper::Eval(fmt::format(kInitScript, device::page::Escape(appId), Sending("FBJSInit")), "InitFBJSApi");
    co_await WaitUntilLibraryIsReady();

    const Request me = Api("/me", ValueTable{{"fields", FacebookJSUser::UserFields}});
    co_await me;
    CurrentUser = CreateUser(Json::GetString(me->ResponseTable(), "id"));
    CurrentUser->Load(me->ResponseTable());

    // Not awaited as a single request, since one reply may lead to another. ParseFriends sets
    // _friendsLoaded after the last page.
    Api("/me/friends", ValueTable{{"limit", kFriendLimit}, {"fields", FacebookJSUser::UserFields}},
        [this](const PageRequest& reply) { ParseFriends(reply); });
    while (!_friendsLoaded) {
        co_await NextFrame();
    }
    log::Info("FBJS API: initialization done");
}

// The rest of the login answer is a credential, and stays out of the log.
void FacebookJSAPI::FBJSInit(const std::string& authResponseJson) {
    const std::string userId = Json::GetString(json::Parse(authResponseJson).AsTable(), "userID");
    log::Info("FBJS API: authResponseJson: userID " + userId);
    SocialNetwork::UrlParams["userID"] = userId;
    log::Info("FBJS API: FBJSInit");
    // Set last, so the user id is in UrlParams before the waiting routine and the queue go on.
    _apiInitialized = true;
}

// Handles one page of friends and asks for the next. With a list of three pages, the first two
// replies leave _friendsLoaded false and queue another call, and the third has no "next" and sets
// it.
void FacebookJSAPI::ParseFriends(const PageRequest& result) {
    const ValueTable response = result.ResponseTable();
    for (const Value& entry : Json::GetArray(response, "data")) {
        if (!entry.Is(Value::Kind::Table) || !entry.AsTable().Contains("id")) continue;
        // GetUserById would also put an unknown id into usersToLoad, though its data is already in
        // this entry.
        const SocialUser user = CreateUser(Json::GetString(entry.AsTable(), "id"));
        user->Load(entry.AsTable());
        SocialNetwork::Friends[user->UserIdWidthPrefix()] = user;
        if (static_cast<FacebookJSUser&>(*user).installed)
            SocialNetwork::FriendsInGame[user->UserIdWidthPrefix()] = user;
        user->RiseChanged();
    }
    const std::string next = Json::GetString(Json::GetHashtable(response, "paging"), "next");
    _friendsLoaded = next.empty();
    // The address of the next page goes out as the method. Its parameters are null, so CallScript
    // leaves that argument out.
    if (!_friendsLoaded) Api(next, {}, [this](const PageRequest& reply) { ParseFriends(reply); });
}

// The comma belongs to the optional parameters, so a call without them reads FB.api('/me',
// function(response) ... with nothing in between. The rId sent back with the response is the key
// by which OnResult finds the request.
std::string FacebookJSAPI::CallScript(const PageRequest& request) const {
    return fmt::format(
        " console.log('fb api call: {0}');\r\nFB.api('{0}'{1}, function(response) {{ \r\n"
        "     {2}$.toJSON({{rId : \"{3}\", response: response}})); \r\n}});",
        device::page::Escape(request.method),
        request.parameters.IsNull() ? "" : ", " + Json::ToJSON(request.parameters, true), Sending("FBJSApiResult"),
        request.id);
}

std::pair<std::string, Value> FacebookJSAPI::UserQuery(const List<std::string>& uids) const {
    return {"/", ValueTable{{"ids", strings::Join(uids, ",")}, {"fields", FacebookJSUser::UserFields}}};
}

// The reply is a table keyed by user id, not a list of entries with a "uid", so LoadUserList does
// not fit here. The error test comes first because the loop would take the key "error" for a user
// id.
void FacebookJSAPI::ParseUserList(const PageRequest& request) {
    const ValueTable response = request.ResponseTable();
    // The network reports an error in place of the users.
    if (response.Contains("error")) return;
    for (const auto& [id, entry] : response) {
        const SocialUser user = GetUserById(id);
        user->Load(entry.AsTable());
        user->RiseChanged();
    }
}

}  // namespace vantorra
