#pragma once

#include <deque>
#include <map>

#include "platform/web/request.h"
#include "services/social/social_api.h"

namespace vantorra {

class JSHelper {
public:
    // Logs the script and hands it to the page. `secret` is masked in the log.
    static void Eval(const std::string& js, std::string_view context = {}, std::string_view secret = {});
};

// One call of a network's script library. A routine can await it. There is no time limit.
struct PageRequest {
    using Callback = std::function<void(const PageRequest&)>;

    std::string id;
    std::string method;
    Value parameters;
    Callback callback;
    bool isDone = false;
    std::string answerJSON;
    // The data is under "response", or an error under "error".
    ValueTable answer;

    bool IsDone() const { return isDone; }
    ValueTable ResponseTable() const;
    ValueList ResponseList() const;
};

// What the four back ends of browser builds share: the test for the network's script library, the paced queue of calls
// that go out as script text, the matching of replies, and the loading of unknown users in batches.
class PageAPI : public SocialAPI {
public:
    using Request = Asset<PageRequest>;

    static constexpr float TimeBetweenRequests = 0.35F;

    SocialUser GetUserById(const std::string& userId) override;
    Request Api(std::string method, Value parameters, PageRequest::Callback callback = {});
    // Without a callback the reply goes to ParseUserList.
    Request LoadUsers(const List<std::string>& uids, PageRequest::Callback callback = {});

    static void Describe(Type<PageAPI>& type);

protected:
    // The words in which one network differs from another.
    struct Dialect {
        // As in "VK": it starts the names of the page's messages.
        std::string_view tag;
        std::string_view library;
        std::string_view requestContext;
        std::string_view replyLog;
        std::string_view callbackErrorLog;
    };

    // The page's messages.
    void OnTestPassed() { EndTest(true); }
    void OnTestFailed() { EndTest(false); }
    void OnResult(const std::string& json);

    // The start of a script statement that sends `message` to this object; its text argument and ")" follow.
    std::string Sending(std::string_view message) const;
    // Raises an error, which ends the initialisation, when the page's address lacks it.
    static const std::string& PageParameter(const std::string& name);
    // Loads each table of the reply into the user of its "uid". The one that `playerParameter` names is the player.
    void LoadUserList(const PageRequest& request, const std::string& playerParameter);
    Routine WaitUntilLibraryIsReady() const;
    static web::Request Upload(const std::string& address, std::string_view field, const PicturePost& post);
    // The upload's reply as a table; an empty one when it failed.
    static ValueTable ReadUploadReply(const web::Request& upload);

    List<std::string> usersToLoad;
    std::deque<Request> _requestQueue;
    bool _apiInitialized = false;
    float _lastApiCall = -TimeBetweenRequests;

private:
    virtual Dialect GetDialect() const = 0;
    virtual Routine Initialize() = 0;
    virtual std::string CallScript(const PageRequest& request) const = 0;
    // The method and the parameters that ask for these users.
    virtual std::pair<std::string, Value> UserQuery(const List<std::string>& uids) const = 0;
    virtual void ParseUserList(const PageRequest& request) = 0;
    virtual void LogTestStart() const {}
    virtual void LogTestResult(bool found) const;
    virtual void OnStrayReply(bool /*hasId*/) const {}

    void OnStart() override { StartRoutine(TestAndInitialize()); }
    void OnFrame() override;
    Routine TestAndInitialize();
    void EndTest(bool found);

    std::optional<bool> _testResult;
    std::map<std::string, Request> _requests;
};

}  // namespace vantorra
