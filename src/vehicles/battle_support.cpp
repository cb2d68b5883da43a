/*
 * Gives callers one-line access to services that are reached through an instance pointer, so that
 * they need no null checks of their own. When a service is absent, the functions answer false,
 * null or 0, or do nothing, and a missing clip or effect template is treated in the same way.
 * SelectedShipBonus builds on UpgradeBonus, and LeaveBattleOnce on IsBattleEnding.
 */
#include "vehicles/battle_support.h"

#include "battle_ui/audio/audio_sys.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "platform/scene/scene.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {

bool IsCurrentMode(RoundType type) {
    return GameMode::GetCurrentMode() == static_cast<int>(type);
}

bool IsDefaultMode(RoundType type) {
    return GameMode::instance && GameMode::instance->DefaulMode == type;
}

bool IsBattleEnding() {
    return LeaveBattleBehaviour::Instance && LeaveBattleBehaviour::Instance->ExitInProgress;
}

bool LeaveBattleOnce(bool byScoreLimit) {
    // An exit already in progress gives false, and LeaveGame is not called again.
    if (!LeaveBattleBehaviour::Instance || IsBattleEnding()) return false;
    LeaveBattleBehaviour::Instance->LeaveGame(byScoreLimit);
    return true;
}

void PlayOn(const Asset<Sound>& clip, SceneObject& emitter, float volume) {
    if (clip && KS_AudioSys::instance) KS_AudioSys::instance->Play(clip, emitter, volume);
}

Ref<AudioSource> LoopSilentlyOn(const Asset<Sound>& clip, Ref<SceneObject> emitter) {
    if (!clip || !emitter || !KS_AudioSys::instance) return {};
    // The source starts at volume 0, so the caller has to raise the volume of the returned source
    // before it can be heard.
    return KS_AudioSys::instance->Play(clip, emitter, 0, 1, true, true);
}

Ref<SceneObject> TakeAt(Ref<SceneObject> original, const SceneObject& place, Ref<SceneObject> parent) {
    return original ? pool::Take(original, place.Position(), place.Rotation(), parent) : nullptr;
}

bool ShowImpact(const SceneObject& struck, Ref<SceneObject> onGround, Ref<SceneObject> onWater, Vec3 position,
                Quat rotation) {
    const bool isWater = struck.Tag() == kWaterTag;
    const Ref<SceneObject> effect = isWater ? onWater : onGround;
    // The splash ignores `rotation` and gets a fixed turn of -90 degrees about x; the other effect
    // uses the rotation as given.
    if (effect) pool::Take(effect, position, isWater ? math::Euler(-90, 0, 0) : rotation);
    return static_cast<bool>(effect);
}

float UpgradeBonus(ModitificationTypeEnum stat, float base, std::string_view shipId, int levelDelta) {
    if (!UpgradeManager::Instance) return 0;
    return UpgradeManager::Instance->GetCurrentModification(stat, base, shipId, levelDelta);
}

float SelectedShipBonus(ModitificationTypeEnum stat, float base, int levelDelta) {
    const Ref<KS_LodoutData> loadout = KS_LodoutData::instance;
    // With no aircraft selected the answer is 0, so a caller that adds it keeps its base figure.
    return loadout && loadout->ShipItem ? UpgradeBonus(stat, base, loadout->ShipItem->GetDBidx(), levelDelta) : 0;
}

}  // namespace vantorra
