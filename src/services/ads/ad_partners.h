#pragma once

#include <string>

#include "services/ads/ads_mediation_behaviour.h"

namespace vantorra {

// Interstitials that are loaded ahead of time. Any close counts as finished.
class AdMobPartnership : public AdPartnership {
public:
    std::string bannerId;

    bool IsInitialized() const override { return isInitialized; }
    bool IsReady() const override { return avaliable; }
    bool ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) override;
    void Initialization() override;
    bool IsShowed() const { return isShowed; }

    static void Describe(Type<AdMobPartnership>& type);

private:
    void ReceivedAdEvent() { avaliable = true; }
    void AdmobFinished();

    static inline bool isInitialized = false;

    bool avaliable = false;
    bool isShowed = false;
    bool isCompleted = false;
    AdCallback callback;
    float startShowTime = 0;
};

// The video-ad service.
class OstrelAdsPartnership : public AdPartnership {
public:
    std::string _iosGameId;
    std::string _androidGameId;
    std::string _defaultZoneId;
    std::string _rewardedZoneId;
    bool _enableTestMode = false;

    bool IsInitialized() const override;
    bool IsReady() const override;
    bool ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) override;
    void Initialization() override;
    const std::string& GetAdIdByType(AdType typeOfAd) const;
    bool IsShowed() const;

    static void Describe(Type<OstrelAdsPartnership>& type);
};

// Holds the place of a network that is not connected. It is never ready, so the mediation passes it over.
class VungleAdsPartnership : public AdPartnership {
public:
    std::string _iosGameId;
    std::string _androidGameId;

    bool IsInitialized() const override { return _isInitialized; }
    bool ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) override;
    void onAdStartedEvent() {}
    void adPlayableEvent(bool /*status*/) {}

    static void Describe(Type<VungleAdsPartnership>& type);

private:
    bool _isInitialized = false;
};

}  // namespace vantorra
