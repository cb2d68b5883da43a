/*
 * Shows one day's reward and restyles the card after each streak check. The controller calls
 * Initialize once after creating the card, then UpdateElement with the day due and the day last
 * claimed; a press goes back to the controller, which decides what is paid.
 */
#include "meta/daily_rewards/daily_rewards_element.h"

#include "menu/widgets/alpha_tweens.h"
#include "meta/daily_rewards/daily_reward.h"
#include "meta/daily_rewards/daily_rewards_controller.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr float kClaimedOpacity = 0.4F;

}  // namespace

REGISTER_COMPONENT(DailyRewardsElement);

void DailyRewardsElement::Describe(Type<DailyRewardsElement>& type) {
    DESCRIBE_FIELDS(Title, RewardIcon, RewardText, Button, ButtonText, back, highlitedBack, normalBack, blinker);
    DESCRIBE_OPERATIONS(OnClaimClickHandler);
}

void DailyRewardsElement::Initialize(int day, const DailyReward* reward, DailyRewardsController& controller) {
    Day = day;
    owner = controller;
    Title->SetText(text::Translate("dailyreward/day_number", Day));
    // Without a reward the icon and the amount keep what the template shows.
    if (reward == nullptr) return;
    RewardIcon->sprite = controller.RewardsTemplate->IconOf(*reward);
    RewardText->SetText(std::to_string(reward->Count));
}

void DailyRewardsElement::UpdateElement(int availableReward, int lastReward) {
    // With day 3 claimed last and day 4 due, cards 1 to 3 are dimmed, card 4 is lit and card 5
    // stays plain.
    const bool isDue = availableReward == Day;
    const bool isClaimed = lastReward >= Day;
    if (Button) {
        Button->interactable = isDue;
        ButtonText->SetTerm(isClaimed ? "dailyreward/button_text_claimed" : "dailyreward/button_text_claim");
    }

    if (isClaimed && !Get<ui::Group>()) Object().Add<ui::Group>();
    // A group once added stays, so its alpha must go back to 1 when a new streak makes the card
    // unclaimed.
    if (const Ref<ui::Group> group = Get<ui::Group>()) group->alpha = isClaimed ? kClaimedOpacity : 1;
    if (blinker) {
        blinker->Reset();
        blinker->SetEnabled(isDue);
    }
    if (back) back->sprite = isDue ? highlitedBack : normalBack;
}

void DailyRewardsElement::OnClaimClickHandler() {
    owner->OnButtonClaimClick();
}

}  // namespace vantorra
