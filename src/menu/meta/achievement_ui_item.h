/*
 * Declares a scroll-view row that is bound to one achievement at a time and keeps the links it
 * needs to report a click.
 */
#pragma once

#include "menu/slider/scroll_view.h"

namespace vantorra {
class AchievementBase;
class AchievementSystem;
class MainMenuUiPlayerInfoAchievementPanelBehaviour;

// One achievement's row in the player-info screen.
class AchievementUiItem : public MainMenuUiScrollViewItem {
public:
    Ref<ui::Text> rewardHardText;
    Ref<ui::Text> rewardSoftText;
    Ref<ui::Text> achievementNameText;
    Ref<ui::Text> achievementDescText;
    Ref<ui::Text> ProgressionText;
    Ref<ui::Slider> ProgressionSlider;

    Ref<AchievementBase> Referense() const { return _referense; }
    Ref<AchievementBase> GetReference() const { return _referense; }
    // Also fills the row.
    void SetReferense(Ref<AchievementBase> achievement);
    // Has no effect once the row shows an achievement.
    void InitializeSkill(Ref<AchievementSystem> system, Ref<MainMenuUiPlayerInfoAchievementPanelBehaviour> panel);

    // Only the tint follows the achievement here; to renew the progress and texts, call
    // SetReferense again.
    void UpdateItem() { UpdateIcon(); }
    void Select();
    void OnSelected() {}

    static void Describe(Type<AchievementUiItem>& type);

private:
    void OnReferenceLoaded(const AchievementBase& achievement);
    void UpdateIcon();

    Ref<AchievementSystem> _achievementSystem;
    // May stay null until Select looks it up.
    Ref<MainMenuUiPlayerInfoAchievementPanelBehaviour> _UiBehaviour;
    // Null until SetReferense, which UpdateIcon allows for by leaving the icon alone.
    Ref<AchievementBase> _referense;
    // Turned on by the first filling and not turned off again. Select throws while it is false.
    bool _isInitialized = false;
};

}  // namespace vantorra
