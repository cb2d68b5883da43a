/*
 * Finds or adds the audio source through which an object speaks, after attaching an object without
 * a parent to the main camera, if there is one.
 */
#include "modes/dialogue/voice_queue.h"

#include "platform/render/camera.h"

namespace vantorra {

Ref<AudioSource> SetUpVoice(Component& speaker) {
    SceneObject& object = speaker.Object();
    if (!object.Parent() && Camera::Main()) {
        object.SetParent(Camera::Main()->Object());
        object.SetLocalPosition(math::kZero);
        object.SetLocalRotation(math::kIdentity);
    }
    const Ref<AudioSource> voice = object.Get<AudioSource>();
    return voice ? voice : object.Add<AudioSource>();
}

}  // namespace vantorra
