#include "services/social/social_api.h"

#include "platform/scene/type.h"
#include "services/social/social_network.h"

namespace vantorra {

void SocialAPI::Describe(Type<SocialAPI>& type) {
    DESCRIBE_FIELDS(groupUrl, appUrl);
    DESCRIBE_PROPERTIES(Status, Name);
}

SocialUser SocialAPI::FindUser(const std::string& userId) const {
    const auto found = SocialNetwork::Users.find(UserIdPrefix() + userId);
    return found != SocialNetwork::Users.end() ? found->second : nullptr;
}

SocialUser SocialAPI::CreateUser(const std::string& userId) {
    const SocialUser user = NewUser();
    user->api = this;
    user->uid = userId;
    return SocialNetwork::Users[user->UserIdWidthPrefix()] = user;
}

SocialUser SocialAPI::GetUserById(const std::string& userId) {
    const SocialUser known = FindUser(userId);
    return known ? known : CreateUser(userId);
}

SocialUser SocialAPI::GetUser(const std::string& userId) {
    return GetUserById(userId.starts_with(UserIdPrefix()) ? userId.substr(UserIdPrefix().size()) : userId);
}

void SocialAPI::SaveWallPost(PicturePost /*post*/, PostCallback onEndCallback) {
    RefusePost(onEndCallback);
}
void SocialAPI::SaveWallPost(SocialNetworkPost /*postData*/, PostCallback onEndCallback) {
    RefusePost(onEndCallback);
}

void SocialAPI::RefusePost(const PostCallback& onEndCallback) const {
    log::Info(Name() + ".SaveWallPost not realised yet");
    if (onEndCallback) onEndCallback(false, "Not realized yet!");
}

}  // namespace vantorra
