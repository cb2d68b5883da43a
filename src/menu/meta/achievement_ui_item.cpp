/*
 * Fills one row with an achievement's icon, progress, texts and rewards, and passes a click on to
 * the panel that owns the selection. InitializeSkill may hand over that panel first; SetReferense
 * then fills the row and makes it selectable. Later updates touch only the icon's tint.
 */
#include "menu/meta/achievement_ui_item.h"

#include "menu/player_info/achievements_tab.h"
#include "meta/achievements/older/achievement_base.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

// A fifth of full strength in alpha too, so a locked icon is both dark and faint.
constexpr Color kLockedTint{0.2F, 0.2F, 0.2F, 0.2F};

}  // namespace

REGISTER_COMPONENT(AchievementUiItem);

void AchievementUiItem::Describe(Type<AchievementUiItem>& type) {
    type.Base<MainMenuUiScrollViewItem>();
    DESCRIBE_FIELDS(rewardHardText, rewardSoftText, achievementNameText, achievementDescText, ProgressionText,
                    ProgressionSlider);
    DESCRIBE_OPERATIONS(Select, UpdateItem);
}

void AchievementUiItem::InitializeSkill(Ref<AchievementSystem> system,
                                        Ref<MainMenuUiPlayerInfoAchievementPanelBehaviour> panel) {
    if (_isInitialized) return;
    _achievementSystem = system;
    _UiBehaviour = panel;
}

// The achievement must not be null, since it is dereferenced at once to fill the row.
void AchievementUiItem::SetReferense(Ref<AchievementBase> achievement) {
    _referense = achievement;
    OnReferenceLoaded(*achievement);
}

void AchievementUiItem::OnReferenceLoaded(const AchievementBase& achievement) {
    _icon->sprite = achievement._icon;
    ProgressionText->SetText(fmt::format("{}/{}", achievement.Value(), achievement._valueMax));
    ProgressionSlider->SetValue(achievement.Procent());
    achievementNameText->SetText(achievement.Name());
    achievementDescText->SetText(achievement.GetLocalizedDescription());
    // Each currency has one text, so of two rewards in the same currency the later one is shown.
    for (const AchievementReward& reward : achievement.Rewards) {
        const std::string amount = std::to_string(reward._currencyReward);
        if (reward._currencyType == CurrencyType::SOFT) rewardSoftText->SetText(amount);
        if (reward._currencyType == CurrencyType::HARD) rewardHardText->SetText(amount);
    }
    UpdateIcon();
    // Set last, so the row counts as ready only after all its texts are filled.
    _isInitialized = true;
}

void AchievementUiItem::UpdateIcon() {
    if (_referense) _icon->color = _referense->Unlocked() ? colors::kWhite : kLockedTint;
}

void AchievementUiItem::Select() {
    if (!_isInitialized) throw NullReferenceError("Not initialized yet");
    // The panel is looked up on the first click if InitializeSkill gave none. If the scene has
    // none either, the click does nothing.
    if (!_UiBehaviour) _UiBehaviour = Find<MainMenuUiPlayerInfoAchievementPanelBehaviour>();
    if (_UiBehaviour) _UiBehaviour->SelectScrollViewitem(this, nullptr);
}

}  // namespace vantorra
