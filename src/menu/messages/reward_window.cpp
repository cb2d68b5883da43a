/*
 * Fills the reward pop-up with a picture, a text and a title, then opens it. Showing a second
 * reward overwrites the first, as nothing is queued.
 */
#include "menu/messages/reward_window.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/options/settings.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(RewardWindow);

void RewardWindow::Describe(Type<RewardWindow>& type) {
    DESCRIBE_FIELDS(window, Title, RewardImage, RewardText, DiamondIcon, sound);
    DESCRIBE_OPERATIONS(OnButtonClick, ShowDiamondReward);
}

void RewardWindow::ShowReward(ui::Sprite rewardImage, std::string rewardText, std::string title) {
    Title->SetText(title.empty() ? text::Translate(DEFAULT_TITLE_KEY) : std::move(title));
    RewardImage->sprite = std::move(rewardImage);
    RewardText->SetText(std::move(rewardText));
    window->SetActive(true);
    // The sound needs both the player's setting and a clip; without either the window still opens
    // silently.
    if (Settings::Instance().SoundEnabled() && sound) KS_AudioSys::instance->Play(sound, Object());
}

void RewardWindow::ShowDiamondReward(std::string rewardText, std::string title) {
    // The icon is copied into the parameter, so the move inside ShowReward leaves this field
    // intact for the next call.
    ShowReward(DiamondIcon, std::move(rewardText), std::move(title));
}

}  // namespace vantorra
