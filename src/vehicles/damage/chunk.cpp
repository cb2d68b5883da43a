/*
 * Drives a thrown wreck, which goes when `_delaytime` runs out or at its first strike with an
 * effect to show, whichever comes first.
 */
#include "vehicles/damage/chunk.h"

#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"
#include "vehicles/battle_support.h"

namespace vantorra {

REGISTER_COMPONENT(Chunk);

void Chunk::Describe(Type<Chunk>& type) {
    type.Base<KS_Distruction_Base>();
    DESCRIBE_FIELDS(_BulletEndEffect, _BulletWaterEndEffect, _delaytime);
}

void Chunk::Push(Vec3 forcePush, Vec3 forceRot) {
    physics::Body& body = *Get<physics::Body>();
    body.AddLocalTorque(forceRot);
    body.AddLocalForce(forcePush);
}

void Chunk::Remove() {
    Destroy(Object());
}

void Chunk::OnFrame() {
    _delaytime -= time::Delta();
    if (_delaytime <= 0) Remove();
}

void Chunk::OnCollisionEnter(const physics::Contact& contact) {
    // Other objects tagged Chunk do not count as a strike, so wrecks that touch each other do not
    // end. After one strike the flag shuts out the rest, and a wreck that had no effect to show
    // waits for its time.
    if (_collided || !contact.other || contact.other->Object().Tag() == "Chunk") return;
    _collided = true;
    if (ShowImpact(contact.other->Object(), _BulletEndEffect, _BulletWaterEndEffect, Object().Position(),
                   Object().Rotation())) {
        Remove();
    }
}

}  // namespace vantorra
