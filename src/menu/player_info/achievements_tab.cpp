/*
 * Builds one row for each achievement and fills a detail area from the row that is picked.
 * GenerateScrollView binds the rows to their achievements. A change of row arrives in
 * OnScrollViewChangeItem, which marks the row and hands it to SetSelectedItem, where the bound
 * achievement supplies the icon, the status and both rewards.
 */
#include "menu/player_info/achievements_tab.h"

#include "menu/meta/achievement_ui_item.h"
#include "meta/achievements/achievement_reward.h"
#include "meta/achievements/older/achievement_base.h"
#include "meta/achievements/older/achievement_system.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {
namespace {

// The progress is a fraction, cut rather than rounded: 0.999 is shown as 99%, so 100% does not
// appear early.
std::string StatusOf(const AchievementBase& achievement) {
    if (achievement.Unlocked()) return "<color=green>" + text::Translate("Completed") + "</color>";
    return fmt::format("{} ({} <color=white>{}%</color>)", achievement.Description(), text::Translate("Completed on"),
                       math::TruncateToInt(achievement.Procent() * 100));
}

// An achievement without a reward in this currency shows 0, which also overwrites the amount left
// by the previous selection.
void ShowReward(const AchievementBase& achievement, CurrencyType currency, ui::Text& amountText, ui::Image& icon) {
    int amount = 0;
    for (const AchievementReward& reward : achievement.Rewards) {
        if (reward._currencyType == currency) amount = reward._currencyReward;
    }
    amountText.SetText(std::to_string(amount));
    // For a currency that is not found, the text and icon keep their colours.
    if (const Currency* held = CurrencyBehaviour::Instance->GetCurency(currency))
        amountText.color = icon.color = held->Color;
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiPlayerInfoAchievementPanelBehaviour);

void MainMenuUiPlayerInfoAchievementPanelBehaviour::Describe(
    Type<MainMenuUiPlayerInfoAchievementPanelBehaviour>& type) {
    type.Base<MainMenuUiScrollViewBehaviour>();
    DESCRIBE_FIELDS(AchievementName, AchievementStatus, Icon, SoftIcon, HardIcon, RewardSoft, RewardHard);
}

void MainMenuUiPlayerInfoAchievementPanelBehaviour::OnStart() {
    GenerateScrollView();
    // Needs the rows, so it follows their generation.
    SelectFirstScrollViewIteIfEmpty(false);
}

void MainMenuUiPlayerInfoAchievementPanelBehaviour::GenerateScrollView() {
    // Removes the rows of an earlier call, which would otherwise appear twice.
    DestroyScrollViewItems();
    for (const Ref<AchievementBase>& achievement : AchievementSystem::Instance->GetAchievementDictionary()) {
        // An empty entry gets no row, as SetSelectedItem dereferences the achievement without a
        // check.
        if (!achievement) continue;
        AddEntry().As<AchievementUiItem>()->SetReferense(achievement);
        log::Info("Load achievement :" + achievement->Object().Name());
    }
}

void MainMenuUiPlayerInfoAchievementPanelBehaviour::OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry) {
    MainMenuUiScrollViewBehaviour::OnScrollViewChangeItem(entry);
    const auto row = entry.As<AchievementUiItem>();
    row->OnSelected();
    SetSelectedItem(row);
}

// The row must already be bound through SetReferense.
void MainMenuUiPlayerInfoAchievementPanelBehaviour::SetSelectedItem(Ref<AchievementUiItem> row) {
    _selectedItem = row;
    const AchievementBase& achievement = *row->GetReference();
    Icon->sprite = achievement._icon;
    AchievementName->SetText(achievement.Name());
    AchievementStatus->SetText(StatusOf(achievement));
    ShowReward(achievement, CurrencyType::HARD, *RewardHard, *HardIcon);
    ShowReward(achievement, CurrencyType::SOFT, *RewardSoft, *SoftIcon);
}

}  // namespace vantorra
