/*
 * Puts several ad networks behind one request, which goes down the list until a partner starts a
 * show. The base partner keeps the caller's callback, and OnAdsProcessed hands it the result. A
 * partner that is disabled when created is not initialized.
 */
#include "services/ads/ads_mediation_behaviour.h"

#include "core/helpers/utilities.h"
#include "meta/tournament/tournament.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

bool CanServe(Ref<AdPartnership> partner, bool rewarded) {
    // The null check must stay first, as the rest calls through the reference.
    return partner && partner->IsInitialized() && partner->IsReady() && partner->IsEnabled() &&
           (!rewarded || partner->_isRewardedEnable);
}

}  // namespace

REGISTER_COMPONENT(AdsMediationBehaviour);

void AdPartnership::Describe(Type<AdPartnership>& type) {
    DESCRIBE_FIELDS(_isEnabled, _isRewardedEnable);
}

void AdPartnership::OnCreate() {
    if (_isEnabled) Initialization();
}

bool AdPartnership::ShowAds(AdType /*typeOfAd*/, AdCallback onCompletedEvent) {
    _onCompletedEvent = std::move(onCompletedEvent);
    // A partner that adds no show of its own thus counts as not having shown, and the mediation
    // tries the next.
    return false;
}

void AdPartnership::OnAdsProcessed(ShowResult showResult) {
    // Emptying the field first makes a second result a no-op and leaves room for a callback that
    // starts a new show.
    if (const AdCallback callback = std::exchange(_onCompletedEvent, {})) callback(showResult);
}

void AdsMediationBehaviour::Describe(Type<AdsMediationBehaviour>& type) {
    DESCRIBE_FIELDS(_adsPartnerships);
}

bool AdsMediationBehaviour::ShowAds(AdType typeOfAd, AdCallback onCompletedEvent, bool isRewarded) {
    if (TournamentBuildType::IsTournament()) return false;
    // The search stops at the first partner that returns true, so one ad is shown at most. The
    // callback is copied, not moved, because a later partner may still need it.
    return std::any_of(_adsPartnerships.begin(), _adsPartnerships.end(), [&](Ref<AdPartnership> partner) {
        return CanServe(partner, isRewarded) && partner->ShowAds(typeOfAd, onCompletedEvent);
    });
}

bool AdsMediationBehaviour::Available(bool rewarded) const {
    return Utilities::IsinternetEnabled() && Object().IsActive() &&
           std::any_of(_adsPartnerships.begin(), _adsPartnerships.end(),
                       [rewarded](Ref<AdPartnership> partner) { return CanServe(partner, rewarded); });
}

}  // namespace vantorra
