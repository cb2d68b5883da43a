/*
 * Animates surfaces by shifting the texture offset of a renderer's own material. Two of the
 * components work the offset out from the clock, while OffsetMaterialMover adds a step to the
 * offset that the material already has.
 */
#include "battle_ui/effects/texture_animators.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(track);
REGISTER_COMPONENT(OffsetMaterialMover);
REGISTER_COMPONENT(SpriteSheet1);

void track::Describe(Type<track>& type) {
    DESCRIBE_FIELDS(trackfloat);
}

void track::OnFrame() {
    const Asset<Material> material = Get<MeshRenderer>()->OwnMaterial();
    const Vec2 offset(-(trackfloat * time::Now()), 0);
    material->SetTextureOffset("_MainTex", offset);
    material->SetTextureOffset("_BumpMap", offset);
}

void OffsetMaterialMover::Describe(Type<OffsetMaterialMover>& type) {
    DESCRIBE_FIELDS(MaterialIndex, StepTime, OffsetStep);
}

Vec2 OffsetMaterialMover::GetVectorAfterStep(Vec2 vector, Vec2 step) {
    // 0.75 + 0.5 becomes 0.25. A sum of exactly 1 stays 1, and negative sums pass through
    // unchanged.
    const auto wrapped = [](float sum) { return sum > 1 ? std::fmod(sum, 1.0F) : sum; };
    return {wrapped(vector.x + step.x), wrapped(vector.y + step.y)};
}

void OffsetMaterialMover::OnFrame() {
    if (time::Now() < _nextStepTime) return;
    // Counted from now, so a late frame pushes back the later steps instead of causing several at
    // once.
    _nextStepTime = time::Now() + StepTime;
    _material->SetTextureOffset("_MainTex", GetVectorAfterStep(_material->TextureOffset(), OffsetStep));
}

void SpriteSheet1::Describe(Type<SpriteSheet1>& type) {
    DESCRIBE_FIELDS(_uvTieX, _uvTieY, _fps, _turbo);
}

void SpriteSheet1::OnStart() {
    _size = {1 / _uvTieX, 1 / _uvTieY};
    _myRenderer = Get<MeshRenderer>();
    if (!_myRenderer) SetEnabled(false);
}

void SpriteSheet1::OnFrame() {
    // The index keeps its fraction, so the picture slides. With 4 columns, 2 rows and 10 fps, 0.55
    // seconds gives 5.5, and the x offset is 1.5 * 0.25 = 0.375.
    const float index = std::fmod(time::SinceSceneLoad() * _fps * static_cast<float>(_turbo), _uvTieX * _uvTieY);
    if (index == _lastIndex) return;
    const Asset<Material> material = _myRenderer->OwnMaterial();
    material->SetTextureOffset("_MainTex", {std::fmod(index, _uvTieX) * _size.x, 1});
    material->SetTextureScale("_MainTex", _size);
    _lastIndex = index;
}

}  // namespace vantorra
