#include "services/social/social_network_behaviour.h"

#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(SocialNetworkBehaviour);

void SocialNetworkGroup::Describe(Type<SocialNetworkGroup>& type) {
    DESCRIBE_FIELDS(SocialNetworkName, GroupUrl);
}

void SocialNetworkBehaviour::Describe(Type<SocialNetworkBehaviour>& type) {
    DESCRIBE_FIELDS(SocialNetworks, RateUsURL);
    DESCRIBE_OPERATIONS(OpenSocialNetworkGroup, OpenRateUS);
}

void SocialNetworkBehaviour::OpenSocialNetworkGroup(const std::string& newwotkName) const {
    for (const SocialNetworkGroup& group : SocialNetworks) {
        if (group.SocialNetworkName == newwotkName) device::OpenAddress(group.GroupUrl);
    }
}

void SocialNetworkBehaviour::OpenRateUS() const {
    device::OpenAddress(RateUsURL);
}

}  // namespace vantorra
