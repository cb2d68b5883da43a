/*
 * Connects a game page to the FAPI script library, loads the friend lists and posts pictures to an
 * album. Initialize waits for the ODKApiInitialized message, enters the ids from two replies into
 * the SocialNetwork registries, and leaves the users' data to the batches that PageAPI::OnFrame
 * sends. A post runs as a routine of its own: it gets an upload address, uploads the picture,
 * commits it and then reports to the callback. All script calls share the paced queue, so posts
 * and user batches take turns in it.
 */
#include "services/social/odnoklassniki_api.h"

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/device/page.h"
#include "services/social/social_network.h"
#include "services/social/social_users.h"

namespace vantorra {
namespace {

using Json = JSONExtender;

constexpr const char* kPlayerParameter = "logged_user_id";

// FAPI.init takes its server and connection from the page's own address. ODKApiInitialized is sent
// from the success function alone; the error function shows an alert. Messages through
// API_callback are merely logged.
constexpr std::string_view kInitScript = R"(
function API_callback(method, result, data) {{
    {}$.toJSON({{method : method, result : result, data : data}}));
}}

var rParams = FAPI.Util.getRequestParameters();
FAPI.init(rParams['api_server'], rParams['apiconnection'],
  function() {{
    {}'');
  }},
  function(error) {{
        alert(error);
  }});
)";

}  // namespace

REGISTER_COMPONENT(OdnoklassnikiAPI);

void OdnoklassnikiAPI::Describe(Type<OdnoklassnikiAPI>& type) {
    type.Base<PageAPI>();
    DESCRIBE_FIELDS(albumId, groupId);
    type.Operation("ODKTestOK", &OdnoklassnikiAPI::OnTestPassed);
    type.Operation("ODKTestFaild", &OdnoklassnikiAPI::OnTestFailed);
    type.Operation("ODKApiResult", &OdnoklassnikiAPI::OnResult);
    DESCRIBE_OPERATIONS(ODKApiInitialized, ODKApiCallback);
}

SocialUser OdnoklassnikiAPI::NewUser() const {
    return {std::make_shared<OdnoklassnikiUser>()};
}

PageAPI::Dialect OdnoklassnikiAPI::GetDialect() const {
    return {"ODK", "FAPI", "ODK API Request", "result:\r\n", "ODKApiResult: call callback faild\r\n"};
}

Routine OdnoklassnikiAPI::Initialize() {
    const float started = time::RealNow();
    JSHelper::Eval(fmt::format(kInitScript, Sending("ODKApiCallback"), Sending("ODKApiInitialized")), "InitODKApi");
    co_await WaitUntilLibraryIsReady();
    // The player is known by id from here on. GetUserById has noted an unknown id in usersToLoad,
    // and the name and pictures come with a batch.
    CurrentUser = GetUserById(PageParameter(kPlayerParameter));
    SocialNetwork::FriendsInGame[CurrentUser->UserIdWidthPrefix()] = CurrentUser;

    const Request friends = Api("friends.get", ValueTable());
    co_await friends;
    Enlist(friends->ResponseList(), SocialNetwork::Friends);
    const Request players = Api("friends.getAppUsers", ValueTable());
    co_await players;
    // This reply is a table with the ids under "uids", while friends.get answers with a plain
    // list.
    Enlist(Json::GetArray(players->ResponseTable(), "uids"), SocialNetwork::FriendsInGame);

    // Enlist may have left ids in usersToLoad. OnFrame turns them into requests and sends those
    // one at a time, so both containers have to run empty.
    while (!_requestQueue.empty() || !usersToLoad.empty()) {
        co_await NextFrame();
    }
    log::Info(fmt::format("ODK API initialization done:  totalTime: {}", time::RealNow() - started));
    co_await NextFrame();
}

void OdnoklassnikiAPI::ODKApiInitialized() {
    _apiInitialized = true;
    log::Info("ODK Api Initialized");
}

// Serves both registries. Ids the first list has made known are not asked for again when the
// second one names them.
void OdnoklassnikiAPI::Enlist(const ValueList& ids, std::map<std::string, SocialUser>& registry) {
    for (const Value& id : ids) {
        const SocialUser user = GetUserById(id.ToText());
        registry[user->UserIdWidthPrefix()] = user;
    }
}

// This network takes the method among the parameters.
std::string OdnoklassnikiAPI::CallScript(const PageRequest& request) const {
    // For "friends.get" with an empty table the script gets just {"method": "friends.get"}. The
    // parameters are read as a table, which is why calls without any still pass an empty
    // ValueTable.
    ValueTable parameters{{"method", request.method}};
    parameters.Merge(request.parameters.AsTable());
    // Both branches send the same rId, so OnResult finds the request and marks it done after an
    // error too. An awaiting routine then goes on with a reply that has "error" in place of
    // "response".
    return fmt::format(
        "\r\nconsole.log('odk api call: {0}');\r\nFAPI.Client.call({1}, function(status, data, error) {{ \r\n\r\n"
        "     if(status == 'ok'){{\r\n        {3}$.toJSON({{rId : \"{2}\", response: data}})); \r\n"
        "     }} else {{\r\n        {3}$.toJSON({{rId : \"{2}\", error: error}})); \r\n     }}\r\n}});",
        device::page::Escape(request.method), Json::ToJSON(parameters, true), request.id, Sending("ODKApiResult"));
}

std::pair<std::string, Value> OdnoklassnikiAPI::UserQuery(const List<std::string>& uids) const {
    return {"users.getInfo", ValueTable{{"uids", strings::Join(uids, ",")}, {"fields", UserFields}}};
}

void OdnoklassnikiAPI::ParseUserList(const PageRequest& request) {
    LoadUserList(request, kPlayerParameter);
}

void OdnoklassnikiAPI::SaveWallPost(PicturePost post, PostCallback onEndCallback) {
    StartRoutine(PostAndReport(std::move(post), std::move(onEndCallback)));
}

// The post and the callback are taken by value, because the routine outlives the SaveWallPost call
// that starts it.
Routine OdnoklassnikiAPI::PostAndReport(PicturePost post, PostCallback onEndCallback) {
    // Lives in this routine's frame, which outlasts the awaited upload that writes to it by
    // reference. It starts as false, so an early exit from the upload counts as a failure.
    bool isPosted = false;
    co_await UploadToAlbum(post, isPosted);
    if (onEndCallback) onEndCallback(isPosted, isPosted ? "Пост в альбом выполнен" : "Пост в альбом не выполнен");
}

Routine OdnoklassnikiAPI::UploadToAlbum(PicturePost post, bool& isPosted) {
    const Request place =
        Api("photosV2.getUploadUrl", ValueTable{{"uid", CurrentUser->UserId()}, {"gid", groupId}, {"aid", albumId}});
    co_await place;
    const std::string address = Json::GetString(place->ResponseTable(), "upload_url");
    const ValueList photoIds = Json::GetArray(place->ResponseTable(), "photo_ids");
    // Without an address there is nowhere to upload to, and without a photo id the token could not
    // be found in the upload's reply.
    if (address.empty() || photoIds.empty()) co_return;

    const web::Request upload = Upload(address, "pic1", post);
    co_await upload;
    const ValueTable photos = Json::GetHashtable(ReadUploadReply(upload), "photos");
    // The reply files each token under its photo id: for photo_ids ["p1"] the token is read from
    // photos, "p1", "token".
    const std::string token = Json::GetString(Json::GetHashtable(photos, photoIds.front().ToText()), "token");
    if (token.empty()) co_return;

    // The uploaded picture is not yet in the album; the token ties this call to it. A post without
    // a message sends a null comment.
    const Request commit = Api(
        "photosV2.commit", ValueTable{{"token", token}, {"comment", post.message ? Value(*post.message) : Value()}});
    co_await commit;
    const ValueList committed = Json::GetArray(commit->ResponseTable(), "photos");
    // The order of the tests matters: front() needs a list that is not empty, and AsTable needs an
    // entry that is a table.
    isPosted = !committed.empty() && committed.front().Is(Value::Kind::Table) &&
               Json::GetString(committed.front().AsTable(), "status") == "SUCCESS";
}

}  // namespace vantorra
