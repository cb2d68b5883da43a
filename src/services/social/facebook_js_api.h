#pragma once

#include "services/social/page_api.h"

namespace vantorra {

// The back end for a game page on Facebook. It has the player log in, and follows the friend list page by page.
class FacebookJSAPI : public PageAPI {
public:
    std::string appId;

    // The address of the graph service, ending in a slash.
    static std::string BaseUrl();

    std::string Name() const override { return "Facebook JS"; }
    std::string UserIdPrefix() const override { return "fb_"; }

    static void Describe(Type<FacebookJSAPI>& type);

private:
    SocialUser NewUser() const override;
    Dialect GetDialect() const override;
    Routine Initialize() override;
    std::string CallScript(const PageRequest& request) const override;
    std::pair<std::string, Value> UserQuery(const List<std::string>& uids) const override;
    void ParseUserList(const PageRequest& request) override;
    void LogTestStart() const override { log::Info("FBJS API: TestFBJS"); }
    void LogTestResult(bool found) const override { log::Info(found ? "FBTestOK" : "FBTestFaild"); }

    void FBJSInit(const std::string& authResponseJson);
    void ParseFriends(const PageRequest& result);

    bool _friendsLoaded = false;
};

}  // namespace vantorra
