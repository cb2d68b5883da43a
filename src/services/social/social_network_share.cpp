#include "services/social/social_network_share.h"

#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(SocialNetworkShare);

void SocialNetworkShare::Describe(Type<SocialNetworkShare>& type) {
    DESCRIBE_OPERATIONS(GrabScreenshotAndShare);
}

void SocialNetworkShare::GrabScreenshotAndShare(const std::string& title) {
    log::Info("Grap Screenshot and Share");
    const Image picture = Camera::Main()->Photograph(Screen::Width(), Screen::Height());
    constexpr int kBestQuality = 100;
    device::SharePicture(EncodeJpeg(picture, kBestQuality), title);
}

}  // namespace vantorra
