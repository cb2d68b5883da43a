#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Hands a picture of the scene, without the interface, to the device's share sheet.
class SocialNetworkShare : public Component {
public:
    static void GrabScreenshotAndShare(const std::string& title);

    static void Describe(Type<SocialNetworkShare>& type);
};

}  // namespace vantorra
