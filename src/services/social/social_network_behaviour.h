#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {

struct SocialNetworkGroup {
    std::string SocialNetworkName = "vk";
    std::string GroupUrl;

    static void Describe(Type<SocialNetworkGroup>& type);
};

// Opens the game's group pages and its review page, for the buttons that are bound to it.
class SocialNetworkBehaviour : public Component {
public:
    List<SocialNetworkGroup> SocialNetworks;
    std::string RateUsURL;

    void OpenSocialNetworkGroup(const std::string& newwotkName) const;
    void OpenRateUS() const;

    static void Describe(Type<SocialNetworkBehaviour>& type);
};

}  // namespace vantorra
