#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class AudioSource;
class Sound;

// What a battle map knows about itself: the box that it is played in, and its ambience.
class SceneBehaviour : public Component {
public:
    Asset<Sound> ambiendClip;
    Asset<Sound> endLevelSound;
    float SceneHeightError = 120;
    // Stands in for the box of a map without a "MapTrigger".
    Vec3 SceneSizes{1000, 200, 1000};

    Ref<AudioSource> ambientSound;
    Ref<SceneObject> mapTrigger;

    Vec3 GetSceneSizes() const;
    Vec3 GetSceneCenter() const;
    float GetSceneHeightError() const { return SceneHeightError; }

    static void Describe(Type<SceneBehaviour>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    void StartAmbience();
    void FollowMusicSwitch();
};

}  // namespace vantorra
