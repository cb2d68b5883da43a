#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Sound;

// Makes a copy of a template somewhere near itself at fixed intervals.
class Random_PointSpawner : public Component {
public:
    bool _activated = true;
    Ref<SceneObject> spawnObjectPref;
    float spawnTime = 5;
    float randomizepos = 25;

    static void Describe(Type<Random_PointSpawner>& type);

private:
    void OnFrame() override;

    float spawnTimeCur = 0;
};

// Switches an object on, or off, after a delay, and then removes itself.
class ActivateByTime : public Component {
public:
    Ref<SceneObject> ActivateObject;
    Asset<Sound> ActivateSound;
    // The state that the object ends in. It starts in the other.
    bool Activate = true;
    float TimeToActivate = 3;

    static void Describe(Type<ActivateByTime>& type);

private:
    void OnStart() override { ActivateObject->SetActive(!Activate); }
    void OnFrame() override;
};

}  // namespace vantorra
