/*
 * Declares a scroll view whose picked row drives a fixed detail area; the selection is stored
 * privately and changes through SetSelectedItem.
 */
#pragma once

#include "menu/slider/scroll_view.h"

namespace vantorra {
class AchievementUiItem;

// The list of achievements, with the progress and the rewards of the selected one.
class MainMenuUiPlayerInfoAchievementPanelBehaviour : public MainMenuUiScrollViewBehaviour {
public:
    // SetSelectedItem writes to these widgets without checking them, so all seven must be assigned
    // before a row is selected.
    Ref<ui::Text> AchievementName;
    Ref<ui::Text> AchievementStatus;
    Ref<ui::Image> Icon;
    Ref<ui::Image> SoftIcon;
    Ref<ui::Image> HardIcon;
    Ref<ui::Text> RewardSoft;
    Ref<ui::Text> RewardHard;

    Ref<AchievementUiItem> SelectedItem() const { return _selectedItem; }
    void SetSelectedItem(Ref<AchievementUiItem> row);
    void GenerateScrollView() override;
    void OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry) override;

    static void Describe(Type<MainMenuUiPlayerInfoAchievementPanelBehaviour>& type);

private:
    void OnStart() override;

    // Set before the detail widgets are filled.
    Ref<AchievementUiItem> _selectedItem;
};

}  // namespace vantorra
