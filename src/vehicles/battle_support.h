#pragma once

#include <string_view>

#include "platform/content/asset.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"

// What the vehicles' files share: the names that battle scenes agree on, and short ways to services that a scene may
// lack.
namespace vantorra {
class AudioSource;
class SceneObject;
class Sound;
enum class ModitificationTypeEnum;
enum class RoundType;

// The name of the trigger volume that is the battle area.
inline constexpr std::string_view kMapTriggerName = "MapTrigger";
inline constexpr std::string_view kWaterTag = "Water";
inline constexpr std::string_view kPowerUpTag = "PowerUp";
inline constexpr int kSceneryLayer = 13;

// The room's round type.
bool IsCurrentMode(RoundType type);
// The round type that the scene is built for.
bool IsDefaultMode(RoundType type);
bool IsBattleEnding();
// Starts the end of the battle for this device's pilot, unless it has begun. Tells whether it did.
bool LeaveBattleOnce(bool byScoreLimit);

// Both do nothing without a clip or an audio service.
void PlayOn(const Asset<Sound>& clip, SceneObject& emitter, float volume = 1);
Ref<AudioSource> LoopSilentlyOn(const Asset<Sound>& clip, Ref<SceneObject> emitter);

// A pooled copy at the pose of `place`; none without a template.
Ref<SceneObject> TakeAt(Ref<SceneObject> original, const SceneObject& place, Ref<SceneObject> parent = {});
// The splash on water and `onGround` anywhere else. Tells whether there was one to show.
bool ShowImpact(const SceneObject& struck, Ref<SceneObject> onGround, Ref<SceneObject> onWater, Vec3 position,
                Quat rotation);

// What the upgrades of an aircraft, or of the one selected in the loadout, add to a figure.
float UpgradeBonus(ModitificationTypeEnum stat, float base, std::string_view shipId, int levelDelta);
float SelectedShipBonus(ModitificationTypeEnum stat, float base, int levelDelta);

// The angle as one in -180..180.
inline float SignedAngle(float degrees) {
    return math::DeltaAngle(0, degrees);
}

}  // namespace vantorra
