/*
 * Shows and hides the pop-up and trades an ad for a skill point. The static Show works through the
 * instance that OnStart sets, so the component must have started before.
 */
#include "menu/ads/skill_points_get.h"

#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/skills/skill_system.h"
#include "services/ads/ads_behaviour.h"

namespace vantorra::BE {

REGISTER_COMPONENT(UISkillPointsGet);

void UISkillPointsGet::Describe(Type<UISkillPointsGet>& type) {
    DESCRIBE_FIELDS(Dialog);
    DESCRIBE_OPERATIONS(_Show, Hide, OnButtonCancel, OnButtonOk, ShowAds);
}

void UISkillPointsGet::_Show() {
    Object().SetLocalPosition(math::kZero);
    Object().SetActive(true);
}

void UISkillPointsGet::OnFrame() {
    if (input::KeyPressed(input::Key::Escape)) Hide();
}

void UISkillPointsGet::OnButtonOk() {
    application::Quit();
}

void UISkillPointsGet::ShowAds() {
    const Ref<AdsBehaviour> ads = Find<AdsBehaviour>();
    if (!ads) return log::Error("No ads");
    // Both checks return early, so no point is given when no ad can be requested.
    if (!ads->AnyCampingIsReady()) return log::Error("Not ready campings..");
    ads->ShowAds(false, false);
    // The point is added right after the request, without waiting for a result: 4 becomes 5.
    // Without a collector the ad is still requested.
    if (const auto collector = Find<SkillSystemPointsCollector>())
        collector->SetSkillPoints(collector->SkillPoints() + 1);
}

}  // namespace vantorra::BE
