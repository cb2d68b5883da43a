/*
 * Two frame-driven timers: one spawns copies again and again, the other switches an object once
 * and then removes itself.
 */
#include "modes/timers/timed_objects.h"

#include "battle_ui/audio/audio_sys.h"
#include "platform/audio/sound.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Random_PointSpawner);
REGISTER_COMPONENT(ActivateByTime);

void Random_PointSpawner::Describe(Type<Random_PointSpawner>& type) {
    DESCRIBE_FIELDS(_activated, spawnObjectPref, spawnTime, randomizepos);
}

void Random_PointSpawner::OnFrame() {
    if (!_activated) return;
    spawnTimeCur += time::Delta();
    if (spawnTimeCur < spawnTime) return;
    // Time beyond the interval is dropped, so at most one copy appears per frame. With an interval
    // of 1 and frames of 0.4, one spawns every 1.2 seconds.
    spawnTimeCur = 0;

    Vec3 position = Object().Position();
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis gets its own offset, so copies fill a box around the spawner.
        position[axis] += Random().Range(-randomizepos, randomizepos);
    }
    Instantiate(spawnObjectPref, position, Object().Rotation());
}

void ActivateByTime::Describe(Type<ActivateByTime>& type) {
    DESCRIBE_FIELDS(ActivateObject, ActivateSound, Activate, TimeToActivate);
}

// TimeToActivate is itself the countdown. Activate may be false, which switches the object off
// instead.
void ActivateByTime::OnFrame() {
    TimeToActivate -= time::Delta();
    if (TimeToActivate > 0) return;
    ActivateObject->SetActive(Activate);
    if (ActivateSound) KS_AudioSys::instance->Play(ActivateSound, Object());
    Destroy(this);
}

}  // namespace vantorra
