#pragma once

#include "vehicles/damage/distruction.h"

namespace vantorra {

// The wreck that is thrown when an aircraft dies. It sheds its parts at once and ends where it strikes.
class Chunk : public KS_Distruction_Base {
public:
    Ref<SceneObject> _BulletEndEffect;
    Ref<SceneObject> _BulletWaterEndEffect;
    float _delaytime = 5;
    bool _collided = false;

    // Both along the wreck's own axes.
    void Push(Vec3 forcePush, Vec3 forceRot);
    void Remove();

    void OnCollisionEnter(const physics::Contact& contact) override;

    static void Describe(Type<Chunk>& type);

private:
    void Distruction_Start() override { SetDistruction(1, true); }
    void OnFrame() override;
};

}  // namespace vantorra
