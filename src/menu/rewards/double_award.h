#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiRewardCalculatorBehaviour;
enum class ShowResult;

// The reward screen's offer to pay the battle's soft currency once more for a watched video.
class MainMenuUiDoubleAwardWindow : public Component {
public:
    Ref<MainMenuUiRewardCalculatorBehaviour> _menuUiRewardCalculatorBehaviour;
    Ref<ui::Button> _doubleButton;
    Ref<ui::Image> _doubleHighlight;
    Asset<Sound> sound;
    Ref<ui::Text> _doubleRewardCalculationText;
    Ref<SceneObject> _doubleRewardRectTransform;
    Ref<ui::Button> buttonDisableAds;

    void OnCallDoubleAward();
    // A skipped video counts as watched.
    void DoubleAward(ShowResult result);
    void SendAnalytics();
    void OnClickClose();

    static void Describe(Type<MainMenuUiDoubleAwardWindow>& type);

private:
    void OnEnable() override;
    MainMenuUiRewardCalculatorBehaviour& RewardScreen();
};

}  // namespace vantorra
