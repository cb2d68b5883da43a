#pragma once

#include <memory>
#include <string>

#include "core/helpers/changable.h"
#include "platform/content/asset.h"
#include "protocol/value.h"

namespace vantorra {
class SocialAPI;
class Texture;

// A person of a social network. One exists as soon as its id is named, and raises its change event when its data or
// one of its pictures arrives.
class SocialNetworkUser : public Changable<SocialNetworkUser>, public Referable {
public:
    Ref<SocialAPI> api;
    std::string uid;
    std::string firstName;
    std::string lastName;
    bool IsFriend = false;
    bool IsAppUser = false;

    const std::string& UserId() const { return uid; }
    std::string UserIdWidthPrefix() const;
    std::string FullName() const;

    // These answer at once, with a transparent picture until the real one has been downloaded into it.
    virtual Asset<Texture> AvatarSmall() = 0;
    virtual Asset<Texture> AvatarBig() = 0;
    // Takes over what the network has told about the person.
    virtual void Load(const ValueTable& /*data*/) {}

protected:
    struct Avatar {
        Asset<Texture> picture;
        std::string source;

        bool IsStale(const std::string& wanted) const { return !picture || source != wanted; }
    };

    // Starts a download when the avatar has not been loaded from that address yet.
    Asset<Texture> Refresh(Avatar& avatar, const std::string& address);

    Avatar _avatarSmall;
    Avatar _avatarBig;
};

using SocialUser = Asset<SocialNetworkUser>;

class AvatarLoader {
public:
    static const Asset<Texture>& Empty();
    // Downloads into the picture that `targetTexture` holds, or into a new transparent one. A GIF is never loaded.
    static void LoadAvatar(const std::string& url, Asset<Texture>& targetTexture, std::function<void()> callback);
};

// A profile record of the older back end.
struct UserSocialProfile {
    std::string uid = "000";
    std::string first_name = "$";
    std::string last_name = "$";
    std::string photo_url;
    Asset<Texture> photo;
};

}  // namespace vantorra
