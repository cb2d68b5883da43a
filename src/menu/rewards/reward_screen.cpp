/*
 * Replays the earnings of a battle entry by entry. StartCalculation groups the tracked rewards
 * into entries and sets the level widgets from the last recorded experience. ShowRewardEnumerator
 * then highlights each entry and raises the counters' targets, while OnFrame scrolls the list and
 * fills the experience bars. A level reached there queues messages, and the routine waits for them
 * before moving on. After the last entry the tracker is cleared and the list follows whichever
 * entry is nearest the centre.
 */
#include "menu/rewards/reward_screen.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/rewards/reward_widgets.h"
#include "menu/widgets/currency_widgets.h"
#include "platform/audio/sound.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/economy/boosters.h"
#include "profile/economy/reward_item.h"
#include "profile/economy/reward_tracker.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/model/ship.h"

namespace vantorra {
namespace {

constexpr float kPauseSeconds = 0.1F;
constexpr float kHighlightSeconds = 0.8F;
// At level n the bar fills in this many seconds divided by n.
constexpr float kBarSeconds = 3;

bool IsDoubled() {
    return PlayerPrefsExtended::GetBool(AllOptionsKey::DoubleAmount);
}

void MoveBar(ui::Slider& bar, float target, float maxStep) {
    bar.SetValue(math::MoveTowards(bar.GetValue(), target, maxStep));
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiRewardCalculatorBehaviour);

void MainMenuUiRewardCalculatorBehaviour::Describe(Type<MainMenuUiRewardCalculatorBehaviour>& type) {
    DESCRIBE_FIELDS(_rewardItemReference, _scrollRectTransform, RatingText, _expiriencesSlider, _expirincesEarnedSlider,
                    _earnedExpiriencesText, _LevelWidgets, _currencyViews, doubleCurrency, _itemReachWindow);
    DESCRIBE_FIELDS(_levelReacHSound, killsText, deathText, ratioText, _panel, _center, AutoDragSpeed, doubleButton,
                    NoAdsButton);
    DESCRIBE_OPERATIONS(ClearData, Close, GetDoubleReward, StartDragging, StopDragging);
    DESCRIBE_PROPERTIES(Level, _isCompleted);
}

void MainMenuUiRewardCalculatorBehaviour::OnStart() {
    StartCalculation();
    ShowRewards();
    doubleButton->SetActive(!IsDoubled());
    SetRating();
}

void MainMenuUiRewardCalculatorBehaviour::StartCalculation() {
    RewardTracker& tracker = *RewardTracker::Instance;
    _lastExpiriences = tracker.GetLastExpiriences();
    // Passing false marks this as the starting level, so there is no sound, message or search for
    // unlocked items.
    UpdateLevelWidgets(KS_PlayerInfo::instance->RecalculateLevel(_lastExpiriences), false);

    for (const auto& reward : PrepareData(tracker.GetTrackedRewards())) {
        const Ref<MainMenuUiRewardItem> entry = Instantiate(_rewardItemReference, _scrollRectTransform);
        if (!entry) throw NullReferenceError("item MainMenuUiRewardItem is null!");
        entry->Object().SetActive(true);
        entry->SetRewarItem(reward);
        _rewardMainMenuItems.Add(entry);
    }
    // The spacing is measured between the first two entries; with fewer there is nothing to scroll
    // between.
    if (_rewardMainMenuItems.Count() >= 2) {
        const auto placeOf = [this](int index) {
            return _rewardMainMenuItems[index]->Get<ui::Box>()->LocalPosition().x;
        };
        buttonDistance = math::TruncateToInt(std::abs(placeOf(1) - placeOf(0)));
    }
}

// Merges records that share both name and multiplier, in order of first appearance. Two records of
// one name at x1 and a third at x2 give two groups, counted up by 2 and 1. A group is the first
// record itself, not a copy, so running this twice on the same records would raise its count
// again.
MainMenuUiRewardCalculatorBehaviour::Rewards MainMenuUiRewardCalculatorBehaviour::PrepareData(const Rewards& records) {
    Rewards groups;
    for (const auto& record : records) {
        auto group = std::find_if(groups.begin(), groups.end(), [&record](const auto& other) {
            return other->_name == record->_name && other->_rewardMultiplayer == record->_rewardMultiplayer;
        });
        // Inserting may move the list's storage, so the iterator is replaced by the returned one
        // before the count is raised.
        if (group == groups.end()) group = groups.insert(group, record);
        (*group)->IncermentCount(1);
    }
    return groups;
}

Routine MainMenuUiRewardCalculatorBehaviour::ShowRewardEnumerator() {
    for (int index = 0; index < _rewardMainMenuItems.Count(); ++index) {
        const Ref<MainMenuUiRewardItem> entry = _rewardMainMenuItems[index];
        co_await Seconds(kPauseSeconds);
        entry->Highlight(true);
        EarningData(*entry->RewarItem());
        co_await Seconds(kHighlightSeconds);
        entry->Highlight(false);
        // The bar may have reached new levels during the highlight; their messages are closed
        // before the next entry starts.
        co_await ShowMessages();
        co_await Seconds(kPauseSeconds);
        // Moves the scroll target to the next entry and stops at the last: three entries give 1, 2
        // and 2.
        minButtonNum = std::min(index + 1, _rewardMainMenuItems.Count() - 1);
    }
    OnRewardShowCompleted();
}

// Shows the queued messages one after another. The front message stays in the queue while it is on
// screen, and _isShowMessage keeps it from being started again on every frame. An empty queue
// therefore means that the last message has ended too.
Routine MainMenuUiRewardCalculatorBehaviour::ShowMessages() {
    while (!_messages.empty()) {
        if (!std::exchange(_isShowMessage, true))
            _itemReachWindow->StartMessage(_messages.front(), [this] { OnMessageEnd(); });
        co_await NextFrame();
    }
}

void MainMenuUiRewardCalculatorBehaviour::OnMessageEnd() {
    _messages.RemoveAt(0);
    _isShowMessage = false;
}

void MainMenuUiRewardCalculatorBehaviour::OnRewardShowCompleted() {
    ClearData();
    _isCompleted = true;
}

// Called at the end of the replay and also by Close, so leaving early clears the rewards as well.
void MainMenuUiRewardCalculatorBehaviour::ClearData() {
    RewardTracker::Instance->ClearAllEarnedRewards();
}

void MainMenuUiRewardCalculatorBehaviour::EarningData(const IRewardItem& reward) {
    NoAdsButton->SetActive(!IsDoubled());
    const int factor = IsDoubled() ? 2 : 1;
    const List<CurrencyCost> earnings = reward.GetEarningsWithMultiplayer();
    for (const CurrencyCost& earning : earnings) {
        const bool isExperience = earning.Type == CurrencyType::EXPIRIENCE;
        const double booster = isExperience ? BoosterManager::ExpMult : BoosterManager::SoftMult;
        for (const Ref<CurrencyUiView>& counter : _currencyViews) {
            if (counter->Type == earning.Type)
                counter->RealValue += math::TruncateToInt(booster * (earning.Cost * factor));
        }
        if (isExperience) _earnedExpiriences += earning.Cost;
    }

    const int soft = FindCost(earnings, CurrencyType::SOFT).value_or(0);
    doubleCurrency->Type = CurrencyType::SOFT;
    // Counts the doubled soft amount whether or not doubling is owned. With a booster of 1 and no
    // doubling, 40 soft adds 80 here and 40 to the normal counter.
    doubleCurrency->RealValue += math::TruncateToInt(BoosterManager::SoftMult * soft * 2);
    ShowScore();
}

void MainMenuUiRewardCalculatorBehaviour::ShowScore() {
    const int kills = RewardTracker::Instance->playerKills;
    const int deaths = RewardTracker::Instance->playerDeaths;
    killsText->SetText(std::to_string(kills));
    deathText->SetText(std::to_string(deaths));
    // No deaths count as one, which avoids a division by zero: 5 kills and 0 deaths give a ratio
    // of 5.
    ratioText->SetText(strings::FromFloat(static_cast<float>(kills) / static_cast<float>(std::max(deaths, 1))));
}

void MainMenuUiRewardCalculatorBehaviour::SetRating() {
    const int change = KS_PlayerInfo::instance->DeltaRating();
    // Shows the rating before the change, followed by the signed change: 1200 after a gain of 15
    // reads "1185+15", and 1200 after a loss of 10 reads "1210-10". No change reads "+0" and
    // counts as green.
    RatingText->SetText(fmt::format("{}{:+}", KS_PlayerInfo::instance->FakeRating() - change, change));
    RatingText->color = change < 0 ? colors::kRed : colors::kGreen;
}

// Sums the amounts as displayed, from the counters' text rather than their RealValue.
int MainMenuUiRewardCalculatorBehaviour::GetTotalCoinsAward() const {
    int total = 0;
    for (const Ref<CurrencyUiView>& counter : _currencyViews) {
        if (counter->Type == CurrencyType::SOFT) total += strings::ParseInt(counter->Value->GetText());
    }
    return total;
}

void MainMenuUiRewardCalculatorBehaviour::OnFrame() {
    // During the replay the routine sets the target entry. Afterwards the nearest one is chosen,
    // so a released drag settles on an entry.
    if (_isCompleted) minButtonNum = NearestEntry();
    // The list moves left to reach later entries: a spacing of 220 and entry 3 give an offset of
    // -660.
    if (!dragging) LerpToItem(-static_cast<float>(buttonDistance * minButtonNum));
    UpdateExpiriences();
}

int MainMenuUiRewardCalculatorBehaviour::NearestEntry() const {
    int nearest = 0;
    float leastDistance = INFINITY;
    for (int index = 0; index < _rewardMainMenuItems.Count(); ++index) {
        const float place = _rewardMainMenuItems[index]->Get<ui::Box>()->ScreenPosition().x;
        const float distance = std::abs(_center->ScreenPosition().x - place);
        // At equal distance the later entry wins. An empty list leaves the result at 0.
        if (distance > leastDistance) continue;
        leastDistance = distance;
        nearest = index;
    }
    return nearest;
}

void MainMenuUiRewardCalculatorBehaviour::LerpToItem(float position) {
    // Covers a share of the remaining way per frame, so the movement slows down near its target.
    // At a speed of 10, a frame of 0.02 seconds covers a fifth.
    _panel->at.offset.x = math::Lerp(_panel->at.offset.x, position, time::Delta() * AutoDragSpeed);
}

void MainMenuUiRewardCalculatorBehaviour::UpdateExpiriences() {
    const KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    const int total = TotalRewardedExpiriences();
    // Level 0 is treated as 1, since a step of zero would never fill the bar.
    const float step = time::Delta() * static_cast<float>(std::max(_level, 1)) / kBarSeconds;
    MoveBar(*_expirincesEarnedSlider, menu::ShareOfLevel(total, _level), step);

    const bool isFull = _expirincesEarnedSlider->GetValue() >= 1;
    // A level is gained only once the bar is full, and SetLevel empties it again, so a gain of
    // several levels plays out one by one. The index check stops this at the last rank.
    if (isFull && profile.RankList.HasIndex(_level + 1) && profile.IsMoreForThisLevel(_level, total)) {
        SetLevel(_level + 1);
        _levelEarned = true;
    }
    // This bar shows the experience from before the battle, which belongs to the starting level;
    // after a level-up it stays at the 0 set by UpdateLevelWidgets.
    if (!_levelEarned) MoveBar(*_expiriencesSlider, menu::ShareOfLevel(_lastExpiriences, _level), time::Delta());
    _earnedExpiriencesText->SetText(std::to_string(_earnedExpiriences));
}

void MainMenuUiRewardCalculatorBehaviour::SetLevel(int level) {
    UpdateLevelWidgets(level, true);
    // Sends the level twice, under a common key and under its own, such as "Level7" with the value
    // 7.
    AnalyticsBehaviour::Report("LevelUp", {{"Level", level}, {"Level" + std::to_string(level), level}});
}

void MainMenuUiRewardCalculatorBehaviour::UpdateLevelWidgets(int level, bool isRealReached) {
    _level = level;
    _LevelWidgets.front()->SetLevel(level);
    _LevelWidgets.back()->SetLevel(KS_PlayerInfo::instance->GetNextLevel(level));
    _expiriencesSlider->SetValue(0);
    _expirincesEarnedSlider->SetValue(0);
    if (!isRealReached) return;

    PlayAtCamera(_levelReacHSound);
    // Queued before the unlocked items, so the new level is announced first.
    _messages.Add({text::Translate("New level"), std::to_string(level), Utilities::GetRankIcon(level)});
    WhatIsNewsOnThisLevel(level);
}

// An item counts as new if its offer has a level cost equal to this level; one that needs level 4
// is not announced at 5. Since levels are gained singly, none is passed over. The list is emptied
// first and so holds the items of the latest level.
void MainMenuUiRewardCalculatorBehaviour::WhatIsNewsOnThisLevel(int level) {
    if (!KS_LodoutData::instance) return;
    newItems.clear();
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        const Ref<Ship> model = item->Get<Ship>();
        // Ships that are not allowed are left out, while items without a Ship component pass.
        if (model && !model->Allowed) continue;
        if (!item->Offer() || !item->Offer()->GetCosts().Contains({CurrencyType::LEVEL, level})) continue;
        newItems.Add(item);
        _messages.Add({text::Translate("Unlocked Item"), item->GetDisplayName(), item->GetIcon()});
    }
}

}  // namespace vantorra
