#include "services/social/social_network_user.h"

#include "platform/base/strings.h"
#include "platform/render/texture.h"
#include "services/back_end/www_multi_requester.h"
#include "services/social/social_api.h"

namespace vantorra {
namespace {

Asset<Texture> MakePlaceholder() {
    return Texture::Create(Image(2, 2), "avatar");
}

}  // namespace

std::string SocialNetworkUser::UserIdWidthPrefix() const {
    return api->UserIdPrefix() + uid;
}
std::string SocialNetworkUser::FullName() const {
    return std::string(strings::Trim(firstName + " " + lastName));
}

Asset<Texture> SocialNetworkUser::Refresh(Avatar& avatar, const std::string& address) {
    if (avatar.IsStale(address)) {
        avatar = {.source = address};
        AvatarLoader::LoadAvatar(address, avatar.picture, [user = Ref<SocialNetworkUser>(this)] {
            if (user) user->RiseChanged();
        });
    }
    return avatar.picture;
}

const Asset<Texture>& AvatarLoader::Empty() {
    static const Asset<Texture> kEmpty = MakePlaceholder();
    return kEmpty;
}

void AvatarLoader::LoadAvatar(const std::string& url, Asset<Texture>& targetTexture, std::function<void()> callback) {
    if (!targetTexture) targetTexture = MakePlaceholder();
    if (url.ends_with(".gif")) {
        if (callback) callback();
        return;
    }
    WWWMultiRequester::AddRquest(url, [target = targetTexture, callback](const web::Request& reply) {
        if (std::optional<Image> picture = DecodeImage(reply.Body())) {
            target->EditPixels() = std::move(*picture);
            target->MarkChanged();
        }
        if (callback) callback();
    });
}

}  // namespace vantorra
