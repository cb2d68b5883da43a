#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Acts once as the menu starts: it ends the first training flight with the starting grants, or opens the reward screen
// after a battle that earned something.
class MainMenuUiRewardsChecker : public Component {
public:
    Ref<SceneObject> _roundStatsRectTransform;
    int startingHard = 25;
    // These two are topped up to the amount.
    int startingSoft = 200;
    int startingExperience = 20;

    static void Describe(Type<MainMenuUiRewardsChecker>& type);

private:
    void OnStart() override;
    void FinishTutorial();
    void GrantStartingAmounts() const;
};

// Shortly after the first menu of a run has opened, may show the aircraft pack or the special deal.
class MainMenuAwakeShower : public Component {
private:
    static inline bool firstLoad = true;

    void OnStart() override;
    Routine ShowOfferSoon();
};

}  // namespace vantorra
