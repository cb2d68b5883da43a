/*
 * Keeps an icon and a striped overlay in step with the upgrade manager. OnFrame drives a timer,
 * the timer calls Refresh, and Refresh picks the timer's mode for its next calls by whether an
 * upgrade can be started.
 */
#include "menu/widgets/upgrade_in_progress.h"

#include "core/helpers/timed_update.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/items/ks_item.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

constexpr float kIdleCheckSeconds = 1;
constexpr float kStripeRepeats = 4;

}  // namespace

REGISTER_COMPONENT(UpgradeInProgressTexutre);

// Both are defined here because the unique_ptr needs the full TimedUpdate type, which the header
// just declares.
UpgradeInProgressTexutre::UpgradeInProgressTexutre() = default;
UpgradeInProgressTexutre::~UpgradeInProgressTexutre() = default;

void UpgradeInProgressTexutre::Describe(Type<UpgradeInProgressTexutre>& type) {
    DESCRIBE_FIELDS(defaultSprite, UpgradeIcon, upgradeInProgressTexture, speed);
}

void UpgradeInProgressTexutre::OnStart() {
    updateOncePerSecond =
        std::make_unique<TimedUpdate>(kIdleCheckSeconds, [this](TimedUpdate& timer) { Refresh(timer); });
}

void UpgradeInProgressTexutre::OnFrame() {
    updateOncePerSecond->Update();
}

void UpgradeInProgressTexutre::Refresh(TimedUpdate& timer) {
    const bool isFree = UpgradeManager::Instance->UpgradeAvaliable();
    const auto running = UpgradeManager::Instance->GetLastUpgrade();
    upgradeInProgressTexture->Object().SetActive(!isFree);
    UpgradeIcon->sprite = isFree || !running ? defaultSprite : running->item->KS_Item()->GetIcon();
    const float scrolled = isFree ? 0 : upgradeInProgressTexture->uv.x + time::Delta() * speed;
    // The offset wraps to stay below 1: 0.9 plus a step of 0.2 gives 0.1.
    upgradeInProgressTexture->uv = {math::Repeat(scrolled, 1), 0, kStripeRepeats, 1};
    // The stripes move by one frame's time per call, so they need REALTIME; an idle check can wait
    // for the timer.
    timer.SetUpdateMode(isFree ? TimedUpdate::UpdateMode::USING_TIMER_LIMIT : TimedUpdate::UpdateMode::REALTIME);
}

}  // namespace vantorra
