#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class DailyRewardsController;
class UIAnimationAlpha;
struct DailyReward;

// One day's card in the daily-reward window.
class DailyRewardsElement : public Component {
public:
    int Day = 0;
    Ref<ui::Text> Title;
    Ref<ui::Image> RewardIcon;
    Ref<ui::Text> RewardText;
    // These may be missing.
    Ref<ui::Button> Button;
    Ref<ui::Text> ButtonText;
    Ref<ui::Image> back;
    ui::Sprite highlitedBack;
    ui::Sprite normalBack;
    Ref<UIAnimationAlpha> blinker;

    void Initialize(int day, const DailyReward* reward, DailyRewardsController& controller);
    void UpdateElement(int availableReward, int lastReward);
    // Claims the day that is due, whichever card was pressed.
    void OnClaimClickHandler();

    static void Describe(Type<DailyRewardsElement>& type);

private:
    Ref<DailyRewardsController> owner;
};

}  // namespace vantorra
