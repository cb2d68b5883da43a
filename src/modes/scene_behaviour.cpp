/*
 * Gives out the size and centre of the battle map and keeps its ambient sound running. The box
 * comes from the "MapTrigger" object when there is one, else from SceneSizes around the origin.
 * OnFrame tries to start the ambience until a player exists to carry it, then fades it in and
 * follows the music setting.
 */
#include "modes/scene_behaviour.h"

#include "battle_ui/audio/audio_sys.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kFadeInPerSecond = 2;

}  // namespace

REGISTER_COMPONENT(SceneBehaviour);

void SceneBehaviour::Describe(Type<SceneBehaviour>& type) {
    DESCRIBE_FIELDS(ambiendClip, endLevelSound, SceneHeightError, SceneSizes);
}

void SceneBehaviour::OnStart() {
    mapTrigger = FindObject("MapTrigger");
}

Vec3 SceneBehaviour::GetSceneSizes() const {
    return mapTrigger ? mapTrigger->LocalScale() : SceneSizes;
}

Vec3 SceneBehaviour::GetSceneCenter() const {
    return mapTrigger ? mapTrigger->Position() : math::kZero;
}

void SceneBehaviour::OnFrame() {
    if (!ambientSound) {
        StartAmbience();
        return;
    }
    // At 2 per second, a volume of 0 would reach 1 in half a second.
    ambientSound->volume = math::Clamp01(ambientSound->volume + kFadeInPerSecond * time::Delta());
    FollowMusicSwitch();
}

void SceneBehaviour::StartAmbience() {
    if (!GameMode::instance || !GameMode::instance->GlobalPlayer) return;
    ambientSound =
        KS_AudioSys::instance->Play(ambiendClip, GameMode::instance->GlobalPlayer->Object(), 1, 1, true, true);
}

void SceneBehaviour::FollowMusicSwitch() {
    const bool shouldPlay = KS_AudioSys::instance->_soundTrackEnable;
    // Acts only on a difference, so Play is not called again on each frame of a running sound.
    if (shouldPlay == ambientSound->IsPlaying()) return;
    if (shouldPlay) {
        ambientSound->Play();
    } else {
        ambientSound->Stop();
    }
}

}  // namespace vantorra
