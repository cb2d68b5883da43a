#pragma once

#include <string>

#include "platform/scene/event.h"

namespace vantorra::device {

struct FeedPost {
    std::string link;
    std::string linkName;
    std::string caption;
    std::string description;
    std::string picture;
};

// The phone builds' social plug-in. It logs in to the player's account, whose feed the back end keeps.
class SocialFeed {
public:
    // Each tells whether it succeeded.
    Event<bool> loginCompleted;
    Event<bool> postCompleted;
    Event<> loggedOut;

    static SocialFeed& Get();

    bool IsLoggedIn() const { return _isLoggedIn; }
    void LogIn();
    void LogOut();
    void Post(const FeedPost& post);

private:
    bool _isLoggedIn = false;
};

}  // namespace vantorra::device
