/*
 * Declares the parts that the reward screen fills: strip entries, level badges and the window for
 * announcements. Each takes its data through a setter or StartMessage and holds no link back to
 * the screen; the window answers through the callback it was given.
 */
#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class IRewardItem;
struct RewardMessage;

// One group of rewards in the reward screen's strip.
class MainMenuUiRewardItem : public Component {
public:
    Ref<ui::Image> _icon;
    Ref<ui::Text> _name;
    Ref<ui::Text> _count;
    Ref<Animator> _animation;
    Asset<Sound> _rewardReciveSound;

    const std::shared_ptr<IRewardItem>& RewarItem() const { return _rewardItem; }
    void SetRewarItem(std::shared_ptr<IRewardItem> item);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    void Highlight(bool isOn);
    // Repaints the texts and the icon from the item without storing it; SetRewarItem does both.
    void OnRewardItemLoaded(const IRewardItem& item);
    void OnSelectionChanged(bool newState);

    static void Describe(Type<MainMenuUiRewardItem>& type);

private:
    // Empty until SetRewarItem is called, and shared with whoever else holds the reward.
    std::shared_ptr<IRewardItem> _rewardItem;
    bool _isSelected = false;
};

// A level's badge at one end of the experience bar.
class MainMenuUiRewardLevelWidget : public Component {
public:
    Ref<ui::Image> _levelImage;
    Ref<ui::Text> _levelText;
    Ref<ui::Text> _levelExpiriencesCap;

    void SetLevel(int level);

    static void Describe(Type<MainMenuUiRewardLevelWidget>& type);
};

// Announces a new level or an unlocked item for a moment.
class MainMenuUiRewardItemReachWindow : public Component {
public:
    Ref<Animator> _animator;
    Ref<SceneObject> _windowRectTransform;
    Ref<ui::Text> _titleText;
    Ref<ui::Text> _descriptionText;
    Ref<ui::Image> _icon;
    Asset<Sound> _unlockAudioClip;

    void StartMessage(const RewardMessage& message, std::function<void()> onEndEvent);
    void StartMessage(const std::string& title, const std::string& description, const ui::Sprite& image,
                      std::function<void()> onEndEvent);

    static void Describe(Type<MainMenuUiRewardItemReachWindow>& type);

private:
    Routine HideSoon();

    // Held only while a message is up: HideSoon empties it just before calling it.
    std::function<void()> OnEndEvent;
};

}  // namespace vantorra
