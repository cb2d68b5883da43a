/*
 * Gives the player an identity without any network's script library: the device's id in a build
 * outside a page, or a configured id in the editor. The PlayerId conditions exclude each other, so
 * at most one of the two back ends reports Initialized, and on a page outside the editor neither
 * does.
 */
#include "services/social/pageless_apis.h"

#include "platform/device/device.h"
#include "platform/device/page.h"
#include "platform/scene/type.h"
#include "services/social/social_network.h"
#include "services/social/social_users.h"

namespace vantorra {

REGISTER_COMPONENT(MobileAPI);
REGISTER_COMPONENT(OfflineAPI);

void CustomParams::Describe(Type<CustomParams>& type) {
    DESCRIBE_FIELDS(key, value);
}

void PagelessAPI::Describe(Type<PagelessAPI>& type) {
    type.Base<SocialAPI>();
    DESCRIBE_FIELDS(customUrlParams);
}

Routine PagelessAPI::Initialize() {
    Status = SocialAPIStatus::Initializing;
    co_await NextFrame();
    for (const auto& [key, value] : customUrlParams) {
        // Replaces a parameter of the same name that is already set.
        SocialNetwork::UrlParams[key] = value;
    }
    const std::optional<std::string> playerId = PlayerId();
    // An empty PlayerId means that this back end does not fit the surroundings; CurrentUser is
    // then left untouched.
    Status = playerId ? SocialAPIStatus::Initialized : SocialAPIStatus::NotSupported;
    if (playerId) CurrentUser = GetUserById(*playerId);
}

void MobileAPI::Describe(Type<MobileAPI>& type) {
    type.Base<PagelessAPI>();
}
SocialUser MobileAPI::NewUser() const {
    return {std::make_shared<MobileUser>()};
}

std::optional<std::string> MobileAPI::PlayerId() const {
    // The editor is ruled out here because OfflineAPI serves it.
    return device::page::Exists() || device::IsEditor() ? std::nullopt : std::optional(device::UniqueId());
}

void OfflineAPI::Describe(Type<OfflineAPI>& type) {
    type.Base<PagelessAPI>();
    DESCRIBE_FIELDS(defaultUserId);
}

SocialUser OfflineAPI::NewUser() const {
    return {std::make_shared<OfflineUser>()};
}

std::optional<std::string> OfflineAPI::PlayerId() const {
    return device::IsEditor() ? std::optional(defaultUserId) : std::nullopt;
}

}  // namespace vantorra
