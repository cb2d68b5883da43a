#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Sound;
class TweenAlpha_StandartGUI;
struct ChallengeSlot;
namespace Achievements {
class AchievementBase;
}

// One slot's tile in the challenges window. Whenever it is shown it draws the slot, and claims a finished challenge
// by itself after a moment, lower slots first.
class ChallengeUIItem : public Component {
public:
    int id = 0;
    Ref<ui::Text> CaptionName;
    Ref<ui::Text> CaptionDesc;
    Ref<ui::Text> CaptionCount;
    Ref<ui::Image> Icon;
    Ref<ui::Text> Reward;
    Ref<ui::Image> Credits;
    Ref<ui::Image> Ruby;
    ui::Sprite ImageNew;
    ui::Sprite ImageDone;
    ui::Sprite ImageClaimed;
    ui::Sprite ImageLock;
    Ref<ui::Text> LevelReq;
    Ref<SceneObject> LevelPanel;
    Ref<ui::Image> LevelImage;
    Asset<Sound> ClaimSound;

    void Claim();
    Routine AutoClaim();

    static void Describe(Type<ChallengeUIItem>& type);

private:
    void OnCreate() override;
    void OnEnable() override { Draw(); }

    void Draw();
    void DrawLocked(const ChallengeSlot& slot);
    void DrawChallenge(const Achievements::AchievementBase& challenge);

    Ref<TweenAlpha_StandartGUI> blink;
};

}  // namespace vantorra
