#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "services/social/social_network_user.h"

namespace vantorra {

enum class SocialAPIStatus { NotInitialized, Initialized, Initializing, NotSupported };
DESCRIBE_ENUM(SocialAPIStatus, NotInitialized, Initialized, Initializing, NotSupported);

using PostCallback = std::function<void(bool success, const std::string& text)>;

// A picture to be uploaded and posted.
struct PicturePost {
    std::string image;
    std::optional<std::string> message;
    std::string url;
    std::string imageName = "screenshot.png";
    std::string imageFormat = "image/png";
};

// A post of a picture that the network already has.
struct SocialNetworkPost {
    std::string vkImageId;
    std::string vkUrl;
    std::optional<std::string> text;
};

// One social network's back end. It finds out for itself whether its network is there.
class SocialAPI : public Component {
public:
    SocialAPIStatus Status = SocialAPIStatus::NotInitialized;
    std::string groupUrl;
    std::string appUrl;
    SocialUser CurrentUser;

    virtual std::string Name() const = 0;
    virtual std::string UserIdPrefix() const = 0;
    // By the network's own id. An unknown user is created.
    virtual SocialUser GetUserById(const std::string& userId);
    // By an id with or without the prefix.
    SocialUser GetUser(const std::string& userId);

    virtual bool IsSupportWallPost() const { return false; }
    virtual void SaveWallPost(PicturePost post, PostCallback onEndCallback);
    virtual void SaveWallPost(SocialNetworkPost postData, PostCallback onEndCallback);

    static void Describe(Type<SocialAPI>& type);

protected:
    SocialUser FindUser(const std::string& userId) const;
    // Registers it with the hub, in place of any other of that id.
    SocialUser CreateUser(const std::string& userId);

private:
    virtual SocialUser NewUser() const = 0;
    void RefusePost(const PostCallback& onEndCallback) const;
};

}  // namespace vantorra
