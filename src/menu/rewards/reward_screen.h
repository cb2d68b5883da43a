#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class CurrencyUiView;
class IRewardItem;
class MainMenuUiRewardItem;
class MainMenuUiRewardItemReachWindow;
class MainMenuUiRewardLevelWidget;
class RewardItem;

// A window that the reward screen shows over itself, such as a new level.
struct RewardMessage {
    std::string _title;
    std::string _description;
    ui::Sprite _ImageSprite;
};

// Shows what the last battle earned, one group of rewards after the other, and fills the experience bar. It pays and
// counts nothing: the reward tracker has done that. Closing it may open an offer (follow_up.cpp).
class MainMenuUiRewardCalculatorBehaviour : public Component {
public:
    using Rewards = List<std::shared_ptr<RewardItem>>;

    static inline Ref<MainMenuUiRewardCalculatorBehaviour> Instance;

    Ref<MainMenuUiRewardItem> _rewardItemReference;
    Ref<SceneObject> _scrollRectTransform;
    Ref<ui::Text> RatingText;
    // The experience before the battle, and with it.
    Ref<ui::Slider> _expiriencesSlider;
    Ref<ui::Slider> _expirincesEarnedSlider;
    Ref<ui::Text> _earnedExpiriencesText;
    // The first shows the current level and the last the next one.
    List<Ref<MainMenuUiRewardLevelWidget>> _LevelWidgets;
    List<Ref<CurrencyUiView>> _currencyViews;
    Ref<CurrencyUiView> doubleCurrency;
    Ref<MainMenuUiRewardItemReachWindow> _itemReachWindow;
    Asset<Sound> _levelReacHSound;
    Ref<ui::Text> killsText;
    Ref<ui::Text> deathText;
    Ref<ui::Text> ratioText;
    // The strip, and the mark to which it brings an entry.
    Ref<ui::Box> _panel;
    Ref<ui::Box> _center;
    float AutoDragSpeed = 5;
    Ref<SceneObject> doubleButton;
    Ref<SceneObject> NoAdsButton;
    // What the last level reached has unlocked.
    List<Ref<KS_Item>> newItems;

    int Level() const { return _level; }
    // A level reached on this screen.
    void SetLevel(int level);
    int TotalRewardedExpiriences() const { return _lastExpiriences + _earnedExpiriences; }
    // The soft currency that the counters show at this moment.
    int GetTotalCoinsAward() const;

    void ShowRewards() { StartRoutine(ShowRewardEnumerator()); }
    void OnRewardShowCompleted();
    void StartDragging() { dragging = true; }
    void StopDragging() { dragging = false; }
    void ClearData();
    void Close();
    void GetDoubleReward() { Close(); }

    // Rewards of one name and multiplier become one, which counts them.
    static Rewards PrepareData(const Rewards& records);

    static void Describe(Type<MainMenuUiRewardCalculatorBehaviour>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;

    void StartCalculation();
    Routine ShowRewardEnumerator();
    Routine ShowMessages();
    void OnMessageEnd();
    void EarningData(const IRewardItem& reward);
    void ShowScore();
    void SetRating();
    int NearestEntry() const;
    void LerpToItem(float position);
    void UpdateExpiriences();
    void UpdateLevelWidgets(int level, bool isRealReached);
    void WhatIsNewsOnThisLevel(int level);

    List<Ref<MainMenuUiRewardItem>> _rewardMainMenuItems;
    List<RewardMessage> _messages;
    int _lastExpiriences = 0;
    int _earnedExpiriences = 0;
    int _level = 0;
    bool _levelEarned = false;
    bool _isCompleted = false;
    bool _isShowMessage = false;
    bool dragging = false;
    // The distance between two entries, and the entry to centre.
    int buttonDistance = 0;
    int minButtonNum = 0;
};

}  // namespace vantorra
