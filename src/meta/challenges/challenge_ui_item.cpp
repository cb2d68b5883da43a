/*
 * Draws one challenge slot as locked, in progress, ready or claimed, and takes a ready reward
 * without a tap. Draw picks the look and starts AutoClaim, which waits for its turn and calls
 * Claim. Claim then draws the tile again, and as the reward is gone by then, the cycle ends.
 */
#include "meta/challenges/challenge_ui_item.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "menu/widgets/alpha_tweens.h"
#include "meta/achievements/achievement_progress.h"
#include "meta/achievements/achievement_template.h"
#include "meta/challenges/challenge_manager.h"
#include "platform/audio/sound.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr float kClaimSeconds = 2;
// Higher slots look a little sooner, find that it is not their turn, and so wait a whole round more.
constexpr float kClaimLeadPerSlot = 0.1F;

}  // namespace

REGISTER_COMPONENT(ChallengeUIItem);

void ChallengeUIItem::Describe(Type<ChallengeUIItem>& type) {
    DESCRIBE_FIELDS(id, CaptionName, CaptionDesc, CaptionCount, Icon, Reward, Credits, Ruby, ImageNew, ImageDone,
                    ImageClaimed, ImageLock, LevelReq, LevelPanel, LevelImage, ClaimSound);
    DESCRIBE_OPERATIONS(Claim);
}

void ChallengeUIItem::OnCreate() {
    blink = Object().GetInChildren<TweenAlpha_StandartGUI>();
}

void ChallengeUIItem::Draw() {
    const ChallengeSlot* slot = ChallengeManager::Instance->FindSlot(id);
    if (slot == nullptr) throw NullReferenceError(fmt::format("there is no challenge slot {}", id));

    if (blink) {
        blink->Reset();
        blink->SetEnabled(slot->CanBeClaimed());
    }
    // Cleared first because DrawLocked never sets these, and DrawChallenge returns early for a
    // claimed challenge or one without rewards.
    Credits->Object().SetActive(false);
    Ruby->Object().SetActive(false);
    Reward->SetText("");
    LevelPanel->SetActive(!slot->currentAchievement);

    if (slot->currentAchievement) {
        DrawChallenge(*slot->currentAchievement);
    } else {
        DrawLocked(*slot);
    }
    if (slot->CanBeClaimed()) StartRoutine(AutoClaim());
}

void ChallengeUIItem::DrawLocked(const ChallengeSlot& slot) {
    for (const Ref<ui::Text>& caption : {CaptionName, CaptionDesc, CaptionCount}) {
        caption->SetText("");
    }
    Icon->sprite = ImageLock;
    LevelReq->SetText(std::to_string(slot.levelRequire));
    LevelImage->sprite = Utilities::GetRankIcon(slot.levelRequire);
}

void ChallengeUIItem::DrawChallenge(const Achievements::AchievementBase& challenge) {
    CaptionName->SetText(challenge.Template->GetNameText());
    CaptionDesc->SetText(challenge.Template->GetDescriptionText());
    CaptionCount->SetText(challenge.GetShortStatus());
    if (challenge.IsCompleted()) {
        // A claimed challenge shows no reward, so the parts cleared in Draw stay hidden.
        Icon->sprite = ImageClaimed;
        return;
    }

    Icon->sprite = challenge.CanTakeReward() ? ImageDone : ImageNew;
    if (challenge.Template->rewards.empty()) return;
    // The tile has room for one reward, so only the first is shown.
    const AchievementReward& reward = challenge.Template->rewards.front();
    Credits->Object().SetActive(reward._currencyType == CurrencyType::SOFT);
    Ruby->Object().SetActive(reward._currencyType == CurrencyType::HARD);
    Reward->SetText(std::to_string(reward._currencyReward));
}

Routine ChallengeUIItem::AutoClaim() {
    do {
        // With slots 1 and 2 ready, slot 2 looks after 1.8 seconds and must wait again, slot 1
        // claims at 1.9, and slot 2 claims at 3.6.
        co_await Seconds(kClaimSeconds - kClaimLeadPerSlot * static_cast<float>(id));
    } while (!ChallengeManager::Instance->IsFirsForClame(id));
    Claim();
}

void ChallengeUIItem::Claim() {
    const ChallengeSlot* slot = ChallengeManager::Instance->FindSlot(id);
    // The reward may have been taken during the wait, since the Claim operation can also be
    // started from outside AutoClaim.
    if (slot == nullptr || !slot->CanBeClaimed()) return;
    slot->currentAchievement->GiveReward();
    // If the reward can still be claimed it was not given, so the tile and the sound stay as they
    // are.
    if (slot->CanBeClaimed()) return;
    Draw();
    if (ClaimSound) KS_AudioSys::instance->Play(ClaimSound, Camera::Main()->Object());
}

}  // namespace vantorra
