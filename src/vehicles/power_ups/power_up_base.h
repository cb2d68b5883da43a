#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
class Player;
class Sound;

// A networked pick-up. The pilot who flies through it gets its effect on that pilot's own device; its owner then
// removes it for everyone, as it does when nobody has come within `lifeTime`.
class PowerUpBase : public Component {
public:
    float lifeTime = 60;
    // Its weight among the random drops.
    float chance = 1;
    Asset<Sound> takeClip;
    Ref<SceneObject> takeEffect;
    std::string termKey;
    int storedViewId = 0;
    bool disableTimer = false;
    bool isDestroy = false;
    float timer = 0;
    bool picked = false;

    // This device's pilot, whose vehicle has that view id, has touched it.
    void Collide(int viewId);
    void TakePowerUp(int viewID);

    static void Describe(Type<PowerUpBase>& type);

protected:
    virtual void Take(Player& taker) = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
    void Celebrate(Player& taker);
};

}  // namespace vantorra
