/*
 * Gives game code access to the clock of the one World, narrowing its doubles to float only on the
 * way out.
 */
#include "platform/scene/world.h"

namespace vantorra::time {

float Now() {
    return static_cast<float>(World::Get().clock.now);
}
float Delta() {
    return World::Get().clock.delta;
}
float SinceSceneLoad() {
    return static_cast<float>(World::Get().clock.now - World::Get().clock.sceneLoadedAt);
}
float RealNow() {
    return static_cast<float>(World::Get().clock.realNow);
}
float RealDelta() {
    return World::Get().clock.realDelta;
}
float Scale() {
    return World::Get().clock.scale;
}
void SetScale(float scale) {
    // A negative scale becomes 0, so -1 stops scaled time instead of reversing it.
    World::Get().clock.scale = std::max(0.0F, scale);
}
int FrameCount() {
    return World::Get().clock.frame;
}

}  // namespace vantorra::time
