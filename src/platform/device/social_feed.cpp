/*
 * Logs in through the account service and sends posts to the back end, reporting by events.
 * Refusals and logouts are raised on the next frame, so a caller's handler does not run inside its
 * own call.
 */
#include "platform/device/social_feed.h"

#include "platform/device/account.h"
#include "platform/device/pending.h"

namespace vantorra::device {

SocialFeed& SocialFeed::Get() {
    static SocialFeed feed;
    return feed;
}

void SocialFeed::LogIn() {
    account::SignIn([this](const account::Reply& reply) {
        // A failed login also ends an earlier one, and Post then refuses until a login succeeds.
        _isLoggedIn = reply.error.empty();
        loginCompleted.Raise(_isLoggedIn);
    });
}

void SocialFeed::LogOut() {
    _isLoggedIn = false;
    OnNextFrame([this] { loggedOut.Raise(); });
}

void SocialFeed::Post(const FeedPost& post) {
    if (!_isLoggedIn) return OnNextFrame([this] { postCompleted.Raise(false); });
    const ValueTable entry{{"link", post.link},
                           {"linkName", post.linkName},
                           {"caption", post.caption},
                           {"description", post.description},
                           {"picture", post.picture}};
    account::Call("/feed/post", entry,
                  [this](const account::Reply& reply) { postCompleted.Raise(reply.error.empty()); });
}

}  // namespace vantorra::device
