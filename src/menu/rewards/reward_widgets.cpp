/*
 * Fills and animates the widgets of the reward screen: an entry in the strip, a level badge and
 * the message window. The entry and the badge copy their data into icons and texts when they are
 * set, and do not follow later changes. The message window shows itself, then a routine hides it
 * and reports back through a callback, which lets the caller chain one message to the next.
 */
#include "menu/rewards/reward_widgets.h"

#include "menu/rewards/reward_screen.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "platform/audio/sound.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/reward_item.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

constexpr float kMessageSeconds = 2;

}  // namespace

REGISTER_COMPONENT(MainMenuUiRewardItem);

void MainMenuUiRewardItem::Describe(Type<MainMenuUiRewardItem>& type) {
    DESCRIBE_FIELDS(_icon, _name, _count, _animation, _rewardReciveSound);
}

// Shares ownership of the reward and shows it at once. The item is dereferenced here, so it must
// not be null.
void MainMenuUiRewardItem::SetRewarItem(std::shared_ptr<IRewardItem> item) {
    _rewardItem = std::move(item);
    OnRewardItemLoaded(*_rewardItem);
}

// For a count of 3 at level 2, an item that displays its multiplier gets (2 lvl) after its
// translated name, and the counter reads x 3. Other items show no level.
void MainMenuUiRewardItem::OnRewardItemLoaded(const IRewardItem& item) {
    const std::string level = item.DisplayMultiplayer() ? fmt::format("({} lvl)", item.GetLevel()) : "";
    _icon->sprite = item.GetIcon();
    _name->SetText(text::Translate("rewards/" + item.GetName()) + level);
    _count->SetText(fmt::format("<color=white><size=16>x</size></color> {}", item.GetRewardCount()));
}

void MainMenuUiRewardItem::SetIsSelected(bool selected) {
    _isSelected = selected;
    OnSelectionChanged(selected);
}

void MainMenuUiRewardItem::OnSelectionChanged(bool newState) {
    // The animator is optional; without one the entry still keeps its selected state.
    if (_animation) _animation->SetFlag("Selected", newState);
}

void MainMenuUiRewardItem::Highlight(bool isOn) {
    SetIsSelected(isOn);
    if (isOn) PlayAtCamera(_rewardReciveSound);
}

REGISTER_COMPONENT(MainMenuUiRewardLevelWidget);

void MainMenuUiRewardLevelWidget::Describe(Type<MainMenuUiRewardLevelWidget>& type) {
    DESCRIBE_FIELDS(_levelImage, _levelText, _levelExpiriencesCap);
}

void MainMenuUiRewardLevelWidget::SetLevel(int level) {
    _levelImage->sprite = Utilities::GetRankIcon(level);
    _levelText->SetText(std::to_string(level));
    _levelExpiriencesCap->SetText(std::to_string(KS_PlayerInfo::instance->GetRankExpiriences(level)));
}

REGISTER_COMPONENT(MainMenuUiRewardItemReachWindow);

void MainMenuUiRewardItemReachWindow::Describe(Type<MainMenuUiRewardItemReachWindow>& type) {
    DESCRIBE_FIELDS(_animator, _windowRectTransform, _titleText, _descriptionText, _icon, _unlockAudioClip);
}

void MainMenuUiRewardItemReachWindow::StartMessage(const RewardMessage& message, std::function<void()> onEndEvent) {
    StartMessage(message._title, message._description, message._ImageSprite, std::move(onEndEvent));
}

void MainMenuUiRewardItemReachWindow::StartMessage(const std::string& title, const std::string& description,
                                                   const ui::Sprite& image, std::function<void()> onEndEvent) {
    _windowRectTransform->SetActive(true);
    _titleText->SetText(title);
    _descriptionText->SetText(description);
    _icon->sprite = image;
    if (_animator) _animator->Trigger("Effect");
    PlayAtCamera(_unlockAudioClip);
    OnEndEvent = std::move(onEndEvent);
    StartRoutine(HideSoon());
}

Routine MainMenuUiRewardItemReachWindow::HideSoon() {
    co_await Seconds(kMessageSeconds);
    _windowRectTransform->SetActive(false);
    // The callback leaves the member before it runs, so one that starts the next message can store
    // its own without losing it afterwards. An empty callback is skipped.
    if (const auto onEnd = std::exchange(OnEndEvent, nullptr)) onEnd();
}

}  // namespace vantorra
