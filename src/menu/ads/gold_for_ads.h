#pragma once

#include <string>

#include "platform/device/ads.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class AdsMediationBehaviour;
class Animator;
class CurrencyBehaviour;
class MainMenuUiMessageBox;
class RewardWindow;

// Offers hard currency for watching a video, with a cool-down between two and a limit for each 24 hours.
class MainMenuUIGetGoldFromAdsPanel : public Component {
public:
    int _goldFromAds = 2;
    // A random 0 to one less than this comes on top.
    int _goldDelta = 10;
    int adsLimit = 10;
    bool _useTimer = true;
    int _timeDelayMaxEditor = 3;
    int _timeDelayMax = 60;
    Ref<vantorra::RewardWindow> RewardWindow;
    Ref<SceneObject> VideoAdsPanel;

    void GetGold();
    void GetGoldFromMainMenu() { GetGold(); }
    bool IsTimer() const { return _timerInProgress; }
    int GetDelayTime() const;
    int GetTimeDelayMax() const;
    void StartTimer();
    void CheckAvaliableAdsPanel();
    static int ShowedAdsCount();
    static void SetShowedAdsCount(int count);
    void OnAdsCompleted(ShowResult result);
    void DisableAdsButtons() {}

    static void Describe(Type<MainMenuUIGetGoldFromAdsPanel>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    Routine Tick();
    bool IsAdAvailable() const;
    void ShowAd();
    void ShowMessage(std::string_view headerTerm, std::string_view term);

    static inline bool firstInit = true;

    Ref<MainMenuUiMessageBox> _messageBox;
    Ref<CurrencyBehaviour> _currencyBehaviour;
    Ref<AdsMediationBehaviour> _AdsMediationBehaviour;
    bool _timerInProgress = false;
    float ads_timer = 0;
};

// A button that asks the panel for a video, and shows the cool-down while there is one.
class MainMenuUiGetGoldButton : public Component {
public:
    Ref<ui::Image> CurrencyIcon;
    Ref<ui::Button> Button;
    Ref<ui::Text> Text;
    Ref<Animator> _effectAnimator;

    void TryPlay();
    void OnReloaded();

    static void Describe(Type<MainMenuUiGetGoldButton>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    std::string _defaultText;
    Ref<MainMenuUIGetGoldFromAdsPanel> _adsControler;
};

}  // namespace vantorra
