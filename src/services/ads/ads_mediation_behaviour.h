#pragma once

#include <functional>

#include "platform/device/ads.h"
#include "platform/scene/component.h"

namespace vantorra {

enum class AdType { STANDART, REWARDED };
DESCRIBE_ENUM(AdType, STANDART, REWARDED);

using AdCallback = std::function<void(ShowResult)>;

// One ad network.
class AdPartnership : public Component {
public:
    bool _isEnabled = true;
    bool _isRewardedEnable = true;

    virtual bool IsInitialized() const { return false; }
    // True when a show has started. The base only keeps the callback.
    virtual bool ShowAds(AdType typeOfAd, AdCallback onCompletedEvent);
    virtual bool IsReady() const { return false; }
    virtual void OnAdsProcessed(ShowResult showResult);
    virtual void Initialization() {}

    bool IsEnabled() const { return _isEnabled; }
    void ClearEvents() { _onCompletedEvent = nullptr; }

    static void Describe(Type<AdPartnership>& type);

private:
    void OnCreate() override;

    AdCallback _onCompletedEvent;
};

// Shows each ad through the first of its partners that can serve it.
class AdsMediationBehaviour : public Component {
public:
    List<Ref<AdPartnership>> _adsPartnerships;

    // False when nothing is shown; the callback is then never called. This outlives scenes: guard the callback.
    bool ShowAds(AdType typeOfAd, AdCallback onCompletedEvent, bool isRewarded);
    bool Available(bool rewarded) const;

    static void Describe(Type<AdsMediationBehaviour>& type);
};

}  // namespace vantorra
