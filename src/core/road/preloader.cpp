/*
 * Loads the next scene, in one component after a delay and a lock, in the other without either.
 */
#include "core/road/preloader.h"

#include "core/helpers/utilities.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Preloader);
REGISTER_COMPONENT(KS_Preloader);

void Preloader::Describe(Type<Preloader>& type) {
    DESCRIBE_FIELDS(newScene, timeToChange);
}

void Preloader::OnFrame() {
    // Time counts while locked too, so a late unlocking takes effect in the next frame.
    dt += time::Delta();
    if (locked || dt <= timeToChange || sceneLoaded) return;
    sceneLoaded = true;
    scenes::Load(newScene);
}

void KS_Preloader::OnFrame() {
    scenes::Load(Utilities::MainMenuPreloaderLevelName);
}

}  // namespace vantorra
