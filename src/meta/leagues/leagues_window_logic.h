#pragma once

#include "meta/leagues/row_parts.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
struct LeagueSettings;

// The leagues window: a card for each league, and the way from the player's league to the next. It also puts the
// player's league on the main screen.
class LeaguesWindowLogic : public Component {
public:
    Ref<ui::Image> LeagueIconOnMain;
    Ref<ui::Image> LeagueIcon;
    ui::Sprite lockedStar;
    ui::Sprite unlockedStar;
    // Its first two children are the two templates.
    Ref<SceneObject> elementsRoot;
    Ref<SceneObject> elementTemplate;
    Ref<SceneObject> separatorElementTemplate;
    Ref<ui::ScrollView> scrollRect;
    Ref<ui::Box> viewTransform;
    Ref<ui::Box> contentTransform;
    Ref<ui::Image> leagueProgressBar;
    Ref<ui::Image> leagueProgressCurrentLeagueIcon;
    Ref<ui::Image> leagueProgressNextLeagueIcon;
    Ref<ui::Image> leagueProgressCurrentLeagueUnderlay;
    Ref<ui::Image> leagueProgressNextLeagueUnderlay;
    Ref<ui::Image> leagueProgressFirstStar;
    Ref<ui::Image> leagueProgressSecondStar;
    Ref<ui::Image> leagueProgressThirdStar;

    void OnWindowOpen() { RebuildWindow(AnimationType::ON_WINDOW_OPEN); }
    void OpenLeagueInfoPanel() {}
    void RebuildWindow(AnimationType animationType);
    Routine SnapScollAreaTo(Ref<ui::Box> target);

    static void Describe(Type<LeaguesWindowLogic>& type);

private:
    void OnStart() override;

    // Answers with the new row's "Content".
    Ref<SceneObject> AddRow(Ref<SceneObject> rowTemplate) const;
    // `next` is null for the top league.
    void FillRewards(const RowParts& row, const LeagueSettings& league, int index) const;
    void FillStars(const RowParts& row, const LeagueSettings& league, const LeagueSettings* next) const;
    void ShowProgress(const LeagueSettings& league, const LeagueSettings* next) const;
    const ui::Sprite& StarOf(int star, const LeagueSettings& league, const LeagueSettings* next) const;
    void AddSeasonTimer() const;
};

}  // namespace vantorra
