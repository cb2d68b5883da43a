#pragma once

#include <functional>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/content/asset.h"
#include "platform/scene/event.h"

namespace vantorra {
class Texture;

enum class ShowResult { Failed, Skipped, Finished };
DESCRIBE_ENUM(ShowResult, Failed, Skipped, Finished);

// Ads are our own house pictures from the back end, shown full screen with a countdown. The end gives Finished, an
// early close Skipped, and a picture that does not load Failed.
namespace device {

// The video-ad service, which loads an ad when it is to be shown.
class VideoAds {
public:
    static VideoAds& Get();

    bool IsSupported() const;
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return _isInitialized; }
    // Initialised, online and not showing one.
    bool IsReady() const;
    bool IsShowing() const;
    // The empty placement is the default one.
    void Show(const std::string& placement, std::function<void(ShowResult)> done = {});

private:
    bool _isInitialized = false;
};

// The interstitial plug-in, which holds one ad that has been loaded beforehand.
class Interstitials {
public:
    Event<> received;
    Event<> dismissed;

    static Interstitials& Get();

    void Initialize(std::string publisherId) { _publisherId = std::move(publisherId); }
    void Request(const std::string& unitId);
    void Display();

private:
    std::string _publisherId;
    Asset<Texture> _picture;
    float _seconds = 0;
};

}  // namespace device
}  // namespace vantorra
