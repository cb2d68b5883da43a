/*
 * Keeps a clock of its own, works out from the last saved claim which day is due, and pays that
 * day on a button press or after a finished video. The clock must be set and the rows made before
 * the streak is checked, since the rule uses both. Each check rereads the saved claim, so a claim
 * takes effect by being saved and then checked again. Subclasses supply the saves, the payment and
 * the window.
 */
#include "meta/daily_rewards/daily_rewards_controller.h"

#include "core/helpers/extension_methods.h"
#include "meta/daily_rewards/daily_reward.h"
#include "meta/daily_rewards/daily_rewards_element.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {

void DailyRewardsController::Describe(Type<DailyRewardsController>& type) {
    DESCRIBE_FIELDS(TimerInfoLabel, showDealy, RewardsTemplate, table, baseElement, ButtonClose, ButtonClaim,
                    ButtonBonus, enableAdsMult, adsMult);
    DESCRIBE_OPERATIONS(OnButtonClaimClick, OnButtonBonusClick, OnButtonCloseClick, OnButtonNoADSClick);
    DESCRIBE_PROPERTIES(AvailableReward, LastReward);
}

void DailyRewardsController::OnStart() {
    if (AnalyticsBehaviour::Instance->isWasInAnyBattle) StartRoutine(StartReward());
}

Routine DailyRewardsController::StartReward() {
    co_await Seconds(showDealy);
    if (!AvailableByProgress()) co_return;
    while (!TimeAvailable()) {
        co_await NextFrame();
    }
    Initialize(GetTime());
    Fill();
    if (AvailableReward > 0) OpenWindow();
}

void DailyRewardsController::Initialize(DateTime dateTime) {
    _dateTimer = dateTime;
    _isInitialized = true;
}

void DailyRewardsController::OnFrame() {
    if (!_isInitialized) return;
    // Frame time moves the clock on, so the countdown and the streak check both stem from the one
    // value given to Initialize.
    _dateTimer = _dateTimer + Duration::FromSeconds(time::Delta());
    if (TimerInfoLabel) UpdateRewardTimer();
}

void DailyRewardsController::Fill() {
    // Starting after the rows already made lets Fill be called again, as both the activator and
    // StartReward may do, without doubling them.
    for (int day = RewardsElements.Count() + 1; day <= RewardsTemplate->RewardsByDays.Count(); ++day) {
        const Ref<DailyRewardsElement> element = Instantiate(baseElement, table);
        element->Object().SetActive(true);
        element->Initialize(day, GetRewardByDay(day), *this);
        RewardsElements.Add(element);
    }
    CheckRewards();
}

const DailyReward* DailyRewardsController::GetRewardByDay(int day) const {
    const List<DailyReward>& rewards = RewardsTemplate->RewardsByDays;
    return rewards.HasIndex(day - 1LL) ? &rewards[day - 1] : nullptr;
}

int DailyRewardsController::AmountOf(const DailyReward& reward, bool withBonus) const {
    // The fraction is dropped: 25 with a multiplier of 1.5 pays 37.
    return withBonus ? math::TruncateToInt(static_cast<float>(reward.Count) * adsMult) : reward.Count;
}

void DailyRewardsController::CheckRewards() {
    if (!IsInternetEnabled()) ShowErrorMessage();
    ApplyStreakRule();
    ShowButtons();
    for (const Ref<DailyRewardsElement>& element : RewardsElements) {
        element->UpdateElement(AvailableReward, LastReward);
    }
}

// With day 3 claimed last, 30 hours later daysSince is 1 and day 4 is due; after 50 hours it is 2,
// LastReward drops to 0 and day 1 is due. Having claimed the last row also leads back to day 1.
void DailyRewardsController::ApplyStreakRule() {
    LastReward = GetLastReward();
    const std::optional<DateTime> lastClaim = DateTime::TryParse(GetLastClaimedTime());
    _lastRewardTime = lastClaim.value_or(DateTime());
    if (!lastClaim) {
        AvailableReward = 1;
        return;
    }

    // A clock that stands a day or more before the last claim changes nothing.
    const int daysSince = (_dateTimer - *lastClaim).Days();
    if (daysSince == 0) {
        AvailableReward = 0;
    } else if (daysSince > 0) {
        const bool goesOn = daysSince == 1 && LastReward < RewardsElements.Count();
        if (!goesOn) LastReward = 0;
        AvailableReward = LastReward + 1;
    }
}

void DailyRewardsController::ShowButtons() {
    const bool canClaim = AvailableReward != 0 && IsInternetEnabled();
    ButtonClaim->SetActive(canClaim);
    if (ButtonBonus) ButtonBonus->SetActive(canClaim && enableAdsMult && !IsAutomult() && IsVideoAvailable());
    if (ButtonClose) ButtonClose->SetActive(!canClaim);
}

void DailyRewardsController::UpdateRewardTimer() {
    const Duration left = _lastRewardTime + Duration::FromDays(1) - _dateTimer;
    if (left > Duration()) {
        const std::string clock = fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
        UpdateText(TimerInfoLabel, text::Translate("dailyreward/timer_info", clock));
    } else if (AvailableReward != 0) {
        UpdateText(TimerInfoLabel, text::Translate("dailyreward/can_be_claimed"));
    } else {
        // The wait has just run out, so the check runs here and makes a day due; the next frame
        // then takes the branch above.
        CheckRewards();
        TimerInfoLabel->SetText("");
    }
}

void DailyRewardsController::OnClaimClickHandler(int day, bool withBonus) {
    if (!IsInternetEnabled()) {
        ShowErrorMessage();
        return;
    }
    if (day == AvailableReward) {
        const DailyReward* reward = GetRewardByDay(day);
        if (reward == nullptr) return;
        GiveReward(*reward, withBonus);
        // The save goes before CheckRewards, which rereads the claim, finds less than a day gone
        // and sets AvailableReward to 0, so a second press pays nothing.
        LocalSave();
        GlobalSave();
        ShowRewardMessage(*reward, withBonus);
    }
    CheckRewards();
}

void DailyRewardsController::OnButtonClaimClick() {
    if (AvailableReward > 0 && !waitingADS) OnClaimClickHandler(AvailableReward, IsAutomult());
}

void DailyRewardsController::OnButtonBonusClick() {
    // If no video starts the flag stays false, and both buttons keep working.
    if (AvailableReward > 0 && !waitingADS) waitingADS = CallADS();
}

void DailyRewardsController::ADSFinished(ShowResult result) {
    waitingADS = false;
    if (result == ShowResult::Finished) OnClaimClickHandler(AvailableReward, true);
}

}  // namespace vantorra
