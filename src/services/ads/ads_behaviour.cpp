/*
 * Passes a request for an ad to one campaign of a list, either a randomly drawn one or the first
 * that is ready. A campaign then forwards it to the device's video-ad service or merely logs it.
 * Callers get no result: a request that finds no ready campaign just ends.
 */
#include "services/ads/ads_behaviour.h"

#include "core/singleton.h"
#include "platform/device/ads.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(OstrelAds);
REGISTER_COMPONENT(VungleAds);
REGISTER_COMPONENT(AdsBehaviour);

void OstrelAds::Describe(Type<OstrelAds>& type) {
    DESCRIBE_FIELDS(EnableAds, GameId, RewardedVideoZone);
}
void OstrelAds::OnStart() {
    device::VideoAds::Get().Initialize(GameId, false);
}
bool OstrelAds::IsReady() const {
    return device::VideoAds::Get().IsReady();
}

void OstrelAds::ShowAds(bool nonSkipable) {
    if (!EnableAds) return;
    log::Info("Show Ostrel Ads");
    if (IsReady()) device::VideoAds::Get().Show(nonSkipable ? RewardedVideoZone : std::string());
}

void VungleAds::Describe(Type<VungleAds>& type) {
    DESCRIBE_FIELDS(AppAndroidId, AppIOsId, AppWindownId);
}

void VungleAds::OnStart() {
    // The flag starts out true, and a single id of the three is enough to keep it so.
    if (AppAndroidId.empty() && AppIOsId.empty() && AppWindownId.empty()) _isAdIsAvalible = false;
}

void VungleAds::ShowAds(bool /*nonSkipable*/) {
    log::Info("Show Colony Ads");
    // A show uses up the readiness until AdIsAvalible sets it again, so meanwhile GetReadyCamping
    // moves on to a later campaign.
    _isAdIsAvalible = false;
}

void AdsBehaviour::Describe(Type<AdsBehaviour>& type) {
    DESCRIBE_FIELDS(_adsCampingShowBehaviour, Campings, DisabledForLevels);
}

void AdsBehaviour::OnCreate() {
    if (PublishForTheRun(Instance, *this) && Campings.empty()) Campings = Object().GetAll<AdsCamping>();
}

bool AdsBehaviour::CampingIsReady(Ref<AdsCamping> camping) {
    if (camping && camping->IsReady()) return true;
    log::Info(camping ? "Camping isn ready, some problems in SDK" : "Camping isn ready, beacuse it is null");
    return false;
}

Ref<AdsCamping> AdsBehaviour::GetReadyCamping() const {
    // The order of the list is the priority: with the first campaign not ready and the next two
    // ready, the second is taken.
    const auto ready = std::find_if(Campings.begin(), Campings.end(), CampingIsReady);
    return ready != Campings.end() ? *ready : nullptr;
}

void AdsBehaviour::ShowAds(bool nonSkipable, bool force) {
    // Force overrides only this list of levels; the campaign must still be ready.
    if (!force && DisabledForLevels.Contains(scenes::CurrentName())) return log::Info("Disabled for this level");
    log::Info("Show Ads Calling");
    if (_adsCampingShowBehaviour == AdsCampingShowBehaviour::Randomize)
        return ShowAds(Random().Range(0, Campings.Count()), nonSkipable);
    if (const Ref<AdsCamping> camping = GetReadyCamping()) camping->ShowAds(nonSkipable);
}

void AdsBehaviour::ShowAds(int campindId, bool nonSkipable) {
    // The index is checked before the list is read, which also covers the draw from an empty list.
    if (Campings.HasIndex(campindId) && CampingIsReady(Campings[campindId])) Campings[campindId]->ShowAds(nonSkipable);
}

}  // namespace vantorra
