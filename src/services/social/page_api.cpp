/*
 * Drives the script library of a social network from a game page. TestAndInitialize asks the page
 * whether the library exists and then hands over to the back end's Initialize. Api only queues a
 * request; OnFrame sends it as script text and files it under its id, and OnResult matches the
 * page's reply to that id and runs the callback. Users met by id alone collect in usersToLoad
 * until OnFrame asks for them in batches. Nothing leaves the queue before the back end has set
 * _apiInitialized.
 */
#include "services/social/page_api.h"

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/device/device.h"
#include "platform/device/page.h"
#include "services/social/social_network.h"

namespace vantorra {
namespace {

// 250 unknown users make three requests, of 100, 100 and 50 ids. Sent at least 0.35 seconds apart,
// the third goes out no sooner than 0.7 seconds after the first.
constexpr int kUsersInABatch = 100;

// Only this run's calls have to be told apart.
std::string NextRequestId() {
    static std::uint64_t count = 0;
    // The count fills the last twelve hexadecimal digits, so the first id ends in 000000000001 and
    // the 26th in 00000000001a.
    return fmt::format("00000000-0000-4000-8000-{:012x}", ++count);
}

// Text that is no JSON, or JSON that is no table, gives an empty table, so callers can look up
// keys without testing the text first.
ValueTable TableOf(std::string_view text) {
    const std::optional<Value> parsed = json::TryParse(text);
    return parsed && parsed->Is(Value::Kind::Table) ? parsed->AsTable() : ValueTable();
}

}  // namespace

void JSHelper::Eval(const std::string& js, std::string_view context, std::string_view secret) {
    // Masks a copy for the log; the page gets the script unchanged.
    log::Info(fmt::format("{}:\r\n{}", context.empty() ? "Eval js" : context, strings::Replace(js, secret, "***")));
    device::page::Evaluate(js);
}

ValueTable PageRequest::ResponseTable() const {
    return JSONExtender::GetHashtable(answer, "response");
}
ValueList PageRequest::ResponseList() const {
    return JSONExtender::GetArray(answer, "response");
}

void PageAPI::Describe(Type<PageAPI>& type) {
    type.Base<SocialAPI>();
}

Routine PageAPI::TestAndInitialize() {
    Status = SocialAPIStatus::Initializing;
    // The back ends read the page's parameters while they initialise, so these have to be there
    // first.
    while (!SocialNetwork::IsUrlParamsIsSet()) {
        co_await NextFrame();
    }
    // _testResult has three states: empty while the answer is awaited, then true or false. In the
    // editor it is settled here, and no script is sent.
    if (device::IsEditor()) _testResult = false;
    if (!_testResult) {
        LogTestStart();
        // Breaks off inside the quoted message name, which the script below completes. With the
        // tag "ODK" and the found library the page sends 'ODKTestOK' with an empty text.
        const std::string send =
            fmt::format("u.getOstrel().SendMessage('{}','{}", device::page::Escape(Object().Name()), GetDialect().tag);
        device::page::Evaluate(
            fmt::format("if (typeof {0} != \"undefined\") \r\n{{\r\n   {1}TestOK',''); \r\n}}\r\n"
                        "else\r\n{{\r\n   {1}TestFaild',''); \r\n}}\r\n",
                        GetDialect().library, send));
    }
    // Without a page the test is never answered.
    if (!_testResult && !device::page::Exists()) co_return;
    while (!_testResult) {
        co_await NextFrame();
    }
    // Status changes after Initialize has finished, so Initialized also means that the back end
    // has loaded what it awaits there. An error raised in Initialize leaves this routine before
    // the change.
    if (*_testResult) co_await Initialize();
    Status = *_testResult ? SocialAPIStatus::Initialized : SocialAPIStatus::NotSupported;
}

void PageAPI::EndTest(bool found) {
    _testResult = found;
    LogTestResult(found);
}

void PageAPI::LogTestResult(bool found) const {
    log::Info(fmt::format("{}{}", GetDialect().tag, found ? "TestOK" : "TestFaild"));
}

Routine PageAPI::WaitUntilLibraryIsReady() const {
    while (!_apiInitialized) {
        co_await NextFrame();
    }
}

std::string PageAPI::Sending(std::string_view message) const {
    return fmt::format("u.getOstrel().SendMessage('{}', '{}', ", device::page::Escape(Object().Name()), message);
}

const std::string& PageAPI::PageParameter(const std::string& name) {
    const auto found = SocialNetwork::UrlParams.find(name);
    if (found == SocialNetwork::UrlParams.end()) throw Error("the page's address has no parameter " + name);
    return found->second;
}

SocialUser PageAPI::GetUserById(const std::string& userId) {
    // Has to be asked before the base class hands out the user, so that only an id unknown until
    // now is noted for loading.
    if (!FindUser(userId)) usersToLoad.Add(userId);
    return SocialAPI::GetUserById(userId);
}

PageAPI::Request PageAPI::Api(std::string method, Value parameters, PageRequest::Callback callback) {
    log::Info(fmt::format("Add {} API Request to Queue: {}", GetDialect().tag, method));
    // The queue and the caller share one request object, so the caller can await it and read the
    // answer that OnResult stores.
    return _requestQueue.emplace_back(std::make_shared<PageRequest>(
        PageRequest{NextRequestId(), std::move(method), std::move(parameters), std::move(callback)}));
}

PageAPI::Request PageAPI::LoadUsers(const List<std::string>& uids, PageRequest::Callback callback) {
    auto [method, parameters] = UserQuery(uids);
    if (!callback) callback = [this](const PageRequest& reply) { ParseUserList(reply); };
    return Api(std::move(method), std::move(parameters), std::move(callback));
}

void PageAPI::OnFrame() {
    if (!_apiInitialized) return;
    while (!usersToLoad.empty()) {
        const auto batchEnd = usersToLoad.begin() + std::min(usersToLoad.Count(), kUsersInABatch);
        LoadUsers({usersToLoad.begin(), batchEnd});
        // Erased after LoadUsers has been given its own list of these ids, since erasing
        // invalidates the iterators.
        usersToLoad.erase(usersToLoad.begin(), batchEnd);
    }
    // At most one call goes out in a frame. _lastApiCall starts at minus the interval, so the
    // first call need not wait.
    if (_requestQueue.empty() || time::RealNow() < _lastApiCall + TimeBetweenRequests) return;
    _lastApiCall = time::RealNow();
    const Request request = _requestQueue.front();
    _requestQueue.pop_front();
    // Filed before the script runs, so even a reply that comes during Eval finds its request.
    _requests[request->id] = request;
    JSHelper::Eval(CallScript(*request), GetDialect().requestContext);
}

void PageAPI::OnResult(const std::string& json) {
    log::Info(fmt::format("{}{}", GetDialect().replyLog, json));
    const ValueTable answer = TableOf(json);
    // Extracting removes the request from the map, so its callback runs for one reply at most.
    const auto entry = _requests.extract(answer.Get("rId").ToText());
    if (!entry) return OnStrayReply(answer.Contains("rId"));

    PageRequest& request = *entry.mapped();
    request.isDone = true;
    request.answerJSON = json;
    request.answer = answer;
    // An error in a callback is logged and goes no further. The request is already marked done, so
    // a routine awaiting it still goes on.
    try {
        if (request.callback) request.callback(request);
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}{}", GetDialect().callbackErrorLog, error.what()));
    }
}

void PageAPI::LoadUserList(const PageRequest& request, const std::string& playerParameter) {
    const std::string& playerId = PageParameter(playerParameter);
    for (const Value& entry : request.ResponseList()) {
        const SocialUser user = GetUserById(JSONExtender::GetString(entry.AsTable(), "uid"));
        user->Load(entry.AsTable());
        user->RiseChanged();
        // CurrentUser changes only when the reply contains the player, so a list of other users
        // leaves it alone.
        if (user->UserId() == playerId) CurrentUser = user;
    }
}

web::Request PageAPI::Upload(const std::string& address, std::string_view field, const PicturePost& post) {
    log::Info("1. uploadUrl = " + address);
    // A digest of the picture cannot stand inside the picture.
    const std::string boundary = strings::Sha256Hex(post.image);
    // Each boundary line in the body starts with two extra dashes, and the closing one also ends
    // with two. The header below names the boundary without them.
    const std::string form = fmt::format(
        "--{0}\r\nContent-Disposition: form-data; name=\"{1}\"; filename=\"{2}\"\r\nContent-Type: "
        "{3}\r\n\r\n{4}\r\n--{0}--\r\n",
        boundary, field, web::Escape(post.imageName), post.imageFormat, post.image);
    return web::Post(address, form, "multipart/form-data; boundary=" + boundary);
}

ValueTable PageAPI::ReadUploadReply(const web::Request& upload) {
    log::Info("2. uploader.text = " + upload.Body());
    log::Info(fmt::format("3. uploader.text.Trim() = {}", strings::Trim(upload.Body())));
    return TableOf(upload.Body());
}

}  // namespace vantorra
