#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class RewardWindow;

// The hangar's photo panel: the player's name and rank over the aircraft, and a button that shares the picture. The
// first share pays a reward.
class PhotoModeUIBehaviour : public Component {
public:
    static constexpr const char* PREF_NAME = "tell_a_friend_rewarded";

    // The scene's own, unless content names one.
    Ref<RewardWindow> rewardWindow;
    // What must not be in the picture.
    List<Ref<SceneObject>> HideElementsList;
    Ref<ui::Image> RankImg;
    Ref<ui::Text> NickName;
    Ref<ui::Image> LockedImage;
    Ref<SceneObject> SharePrice;
    // Tells where the picture went.
    Ref<ui::Text> savedNote;
    // In hard currency.
    int reward = 25;

    void MakeScreenshot();

    static void Describe(Type<PhotoModeUIBehaviour>& type);

private:
    void OnEnable() override;
    void ShowControls(bool areShown);
    void PayFirstShare();
    Routine Share();
    void AnnounceReward();
};

}  // namespace vantorra
