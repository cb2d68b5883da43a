/*
 * Turns a damage level into effects and falling parts. SetDistruction clamps the level, then
 * either breaks off the parts regardless of it or compares it with the threshold of each point and
 * part. Effects follow the level both ways, as UpdateEffect removes them when it drops, while a
 * part that has fallen stays off. Both paths lead to BreakOff, which lets the part go and hands it
 * the motion of the model's body.
 */
#include "vehicles/damage/distruction.h"

#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kMaxTorque = 150;
constexpr float kMaxPush = 3000;

// Each axis is drawn on its own, so the vector can be longer than `reach`: three draws of 150 give
// a length of about 260.
Vec3 RandomVector(float reach) {
    return {Random().Range(-reach, reach), Random().Range(-reach, reach), Random().Range(-reach, reach)};
}

Ref<SceneObject> ShowAt(Ref<SceneObject> effect, const SceneObject& place, Ref<SceneObject> parent) {
    return effect ? Instantiate(effect, place.Position(), place.Rotation(), parent) : nullptr;
}

}  // namespace

void KS_Distruction_Sfx::Describe(Type<KS_Distruction_Sfx>& type) {
    DESCRIBE_FIELDS(distr_Sfx, distr_SfxBroke, distr_Position, distr_CriticalState);
}

void KS_Distruction_Physical::Describe(Type<KS_Distruction_Physical>& type) {
    DESCRIBE_FIELDS(distr_Chunk, distr_SfxBroke, distr_CriticalState);
}

void KS_Distruction_Physical::FallPart() {
    physics::Body& body = *distr_Chunk->Get<physics::Body>();
    // A kinematic body does not react to forces, so this must come before the torque and the push.
    body.isKinematic = false;
    distr_Chunk->SetParent(nullptr);
    distr_RigidForce = RandomVector(kMaxTorque);
    distr_RigidPush = RandomVector(kMaxPush);
    body.AddLocalTorque(distr_RigidForce);
    body.AddLocalForce(distr_RigidPush);
}

void KS_Distruction_Physical::CopyForces(Ref<physics::Body> reference) const {
    if (reference) distr_Chunk->Get<physics::Body>()->AddForce(reference->Velocity());
}

REGISTER_COMPONENT(Distruction_Aircraft);
REGISTER_COMPONENT(Distruction_Sfx);

void KS_Distruction_Base::Describe(Type<KS_Distruction_Base>& type) {
    DESCRIBE_FIELDS(SfxList, PxList);
    DESCRIBE_PROPERTIES(distruct_damage);
}

void KS_Distruction_Base::SetDistruction(float cfc, bool explode) {
    distruct_damage = math::Clamp01(cfc);
    explode ? HelicopterDesctruction() : DistructionDetailed();
}

void KS_Distruction_Base::HelicopterDesctruction() {
    for (int index = 0; index < PxList.Count(); ++index) {
        // Only the first part shows its break effect; the others fall without one.
        BreakOff(PxList[index], index == 0);
    }
}

void KS_Distruction_Base::DistructionDetailed() {
    for (KS_Distruction_Sfx& point : SfxList) {
        UpdateEffect(point);
    }
    for (KS_Distruction_Physical& part : PxList) {
        // The threshold itself is enough: a part at 0.5 breaks off at a damage of 0.5. The status
        // keeps the next call from breaking it off again.
        if (!part.distr_status && part.distr_CriticalState <= distruct_damage) BreakOff(part, true);
    }
}

void KS_Distruction_Base::UpdateEffect(KS_Distruction_Sfx& point) {
    if (distruct_damage < point.distr_CriticalState) {
        // Emptying the pointer lets both effects show anew if the damage is repaired and later
        // reaches the threshold again.
        Destroy(std::exchange(point.distr_sfx, nullptr));
    } else if (!point.distr_sfx) {
        point.distr_sfx = ShowAt(point.distr_Sfx, *point.distr_Position, Object());
        ShowAt(point.distr_SfxBroke, *point.distr_Position, Object());
    }
}

void KS_Distruction_Base::BreakOff(KS_Distruction_Physical& part, bool withEffect) {
    // Marked even when there is no chunk, so that DistructionDetailed does not come back to it.
    part.distr_status = true;
    if (!part.distr_Chunk) return;
    // Shown while the part is still in its place, and without a parent, so the effect follows
    // neither the model nor the part.
    if (withEffect) ShowAt(part.distr_SfxBroke, *part.distr_Chunk, nullptr);
    part.FallPart();
    // This comes after FallPart, which has made the body one that forces can move.
    part.CopyForces(Get<physics::Body>());
}

void KS_Distruction_Base::Free() {
    Destroy(this);
}

void Distruction_Aircraft::Describe(Type<Distruction_Aircraft>& type) {
    type.Base<KS_Distruction_Base>();
}

void KS_Distruction_Sfx_Base::Describe(Type<KS_Distruction_Sfx_Base>& type) {
    DESCRIBE_FIELDS(critical_dmg);
    DESCRIBE_OPERATIONS(SetDistruction, Free);
}

void KS_Distruction_Sfx_Base::SetDistruction(float cfc) {
    distruct_damage = cfc;
    distr_status.fill(critical_dmg >= cfc);
}

void KS_Distruction_Sfx_Base::Free() {
    Destroy(this);
}

void Distruction_Sfx::Describe(Type<Distruction_Sfx>& type) {
    type.Base<KS_Distruction_Sfx_Base>();
}

}  // namespace vantorra
