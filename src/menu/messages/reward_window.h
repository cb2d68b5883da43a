#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Sound;

// The pop-up that shows a reward until the player takes it.
class RewardWindow : public Component {
public:
    static constexpr std::string_view DEFAULT_TITLE_KEY = "rewards/title";
    static inline Ref<RewardWindow> Instance;

    Ref<SceneObject> window;
    Ref<ui::Text> Title;
    Ref<ui::Image> RewardImage;
    Ref<ui::Text> RewardText;
    ui::Sprite DiamondIcon;
    Asset<Sound> sound;

    // An empty title stands for the default one.
    void ShowReward(ui::Sprite rewardImage, std::string rewardText, std::string title = {});
    void ShowDiamondReward(std::string rewardText, std::string title = {});
    void OnButtonClick() { window->SetActive(false); }

    static void Describe(Type<RewardWindow>& type);

private:
    void OnCreate() override { Instance = this; }
};

}  // namespace vantorra
