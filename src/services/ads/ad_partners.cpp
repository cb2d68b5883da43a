/*
 * Fits two device ad services, interstitials and video ads, to the partner interface that the
 * mediation calls. A show returns true once it has been handed to the service, and its result
 * comes later: through the dismissed event for interstitials, through OnAdsProcessed for videos.
 * The interstitial side lives on one flag, which the received event sets and each show clears, so
 * it can serve nothing until Initialization has subscribed and made the first request. The third
 * partner only logs.
 */
#include "services/ads/ad_partners.h"

#include "platform/base/application.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace vantorra {

using device::Interstitials;
using device::VideoAds;

REGISTER_COMPONENT(AdMobPartnership);
REGISTER_COMPONENT(OstrelAdsPartnership);
REGISTER_COMPONENT(VungleAdsPartnership);

void AdMobPartnership::Describe(Type<AdMobPartnership>& type) {
    type.Base<AdPartnership>();
    DESCRIBE_FIELDS(bannerId);
    DESCRIBE_PROPERTIES(avaliable, isCompleted, startShowTime);
}

void AdMobPartnership::Initialization() {
    // The flag is static, so one call in the whole process subscribes and requests; later calls,
    // from any instance, do nothing.
    if (std::exchange(isInitialized, true)) return;
    // Both handlers are in place before the first request, so a received event cannot come ahead
    // of the code that notes it.
    Interstitials::Get().dismissed.Add(this, [this] { AdmobFinished(); });
    Interstitials::Get().received.Add(this, [this] { ReceivedAdEvent(); });
    Interstitials::Get().Initialize(bannerId);
    Interstitials::Get().Request(bannerId);
}

bool AdMobPartnership::ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) {
    AdPartnership::ShowAds(typeOfAd, onCompletedEvent);
    callback = std::move(onCompletedEvent);
    // Reading and clearing the flag in one step uses up the loaded ad: a second call before the
    // next received event returns false.
    if (!std::exchange(avaliable, false)) return false;
    startShowTime = time::Now();
    isCompleted = false;
    Interstitials::Get().Display();
    // Asks for the next ad right away; its received event makes IsReady true again.
    Interstitials::Get().Request(bannerId);
    return true;
}

void AdMobPartnership::AdmobFinished() {
    isShowed = false;
    // The callback is taken out before it is called, so it runs once, and a callback that starts
    // another show can store a new one without losing it.
    if (const AdCallback finished = std::exchange(callback, {})) finished(ShowResult::Finished);
}

void OstrelAdsPartnership::Describe(Type<OstrelAdsPartnership>& type) {
    type.Base<AdPartnership>();
    DESCRIBE_FIELDS(_iosGameId, _androidGameId, _defaultZoneId, _rewardedZoneId, _enableTestMode);
}

void OstrelAdsPartnership::Initialization() {
    // Any device kind other than iOS takes the Android id.
    const std::string& gameId = application::Device() == DeviceKind::Ios ? _iosGameId : _androidGameId;
    if (gameId.empty()) return log::Error("Failed to initialize Ostrel Ads. Game ID is null or empty.");
    if (!VideoAds::Get().IsSupported()) return log::Warning("Unable to initialize Ostrel Ads. Platform not supported.");
    if (IsInitialized()) return log::Info("Ostrel Ads is already initialized.");
    log::Info(fmt::format("Initialize Ostrel Ads using Game ID {} with Test Mode {}.", gameId,
                          _enableTestMode ? "enabled" : "disabled"));
    // Test mode needs both the field and the editor: with the field set on a player's phone, the
    // service still gets false.
    VideoAds::Get().Initialize(gameId, _enableTestMode && device::IsEditor());
}

bool OstrelAdsPartnership::IsInitialized() const {
    return VideoAds::Get().IsInitialized();
}
bool OstrelAdsPartnership::IsReady() const {
    return VideoAds::Get().IsReady();
}
bool OstrelAdsPartnership::IsShowed() const {
    return VideoAds::Get().IsShowing();
}

const std::string& OstrelAdsPartnership::GetAdIdByType(AdType typeOfAd) const {
    return typeOfAd == AdType::REWARDED ? _rewardedZoneId : _defaultZoneId;
}

bool OstrelAdsPartnership::ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) {
    AdPartnership::ShowAds(typeOfAd, std::move(onCompletedEvent));
    log::Info("Show Ads : " + Value(IsInitialized()).ToText());
    if (!IsReady()) return false;
    // The service gets only this lambda; the caller's callback waits in the base class until
    // OnAdsProcessed passes it the result.
    VideoAds::Get().Show(GetAdIdByType(typeOfAd), WhileAlive([this](ShowResult result) { OnAdsProcessed(result); }));
    return true;
}

void VungleAdsPartnership::Describe(Type<VungleAdsPartnership>& type) {
    type.Base<AdPartnership>();
    DESCRIBE_FIELDS(_iosGameId, _androidGameId);
}

bool VungleAdsPartnership::ShowAds(AdType typeOfAd, AdCallback onCompletedEvent) {
    AdPartnership::ShowAds(typeOfAd, std::move(onCompletedEvent));
    log::Info("Show Vungle Ads");
    // IsReady is the base's, which returns false, so the caller learns that nothing was shown.
    return IsReady();
}

}  // namespace vantorra
