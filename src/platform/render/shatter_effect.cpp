/*
 * Turns whole meshes into loose shards and draws them until their life ends. Trigger picks the
 * victims in reach, Break cuts each of their meshes into world-space pieces, and the whole mesh is
 * then switched off. A shard stores just its start values and time of birth. Submit works out its
 * place from its age, so the frame rate does not change its path, and OnFrame drops the shards
 * that are too old.
 */
#include "platform/render/shatter_effect.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/random.h"
#include "platform/render/draw_queue.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// In degrees a second, as a limit on the length of the spin vector.
constexpr float kFastestSpin = 400;
// Shards shrink away over the last share of their life.
constexpr float kShrinkingShare = 0.3F;

RandomSource scatter;

// `seeds` must not be empty. On a tie the first seed wins, so of two seeds on the same corner the
// later gets no triangles.
size_t Nearest(const std::vector<Vec3>& seeds, Vec3 point) {
    const auto isNearer = [&](Vec3 a, Vec3 b) { return glm::distance(a, point) < glm::distance(b, point); };
    return std::min_element(seeds.begin(), seeds.end(), isNearer) - seeds.begin();
}

// Both sides, because a shard is an open shell.
void CopyTriangle(const Mesh& from, int firstIndex, const Mat4& matrix, Vec3 origin, Mesh& to) {
    for (const int corner : {0, 1, 2, 0, 2, 1}) {
        const uint32_t vertex = from.indices[firstIndex + corner];
        // Corners are never shared, so the two sides of a triangle can get opposite normals.
        to.indices.push_back(static_cast<uint32_t>(to.positions.size()));
        // Positions are relative to the seed, which makes the shard spin and shrink around it.
        to.positions.push_back(Vec3(matrix * Vec4(from.positions[vertex], 1)) - origin);
        if (!from.colors.empty()) to.colors.push_back(from.colors[vertex]);
        if (!from.uvs.empty()) to.uvs.push_back(from.uvs[vertex]);
    }
}

}  // namespace

REGISTER_COMPONENT(ShatterEffect);
REGISTER_COMPONENT(Shatterable);

void ShatterEffect::Describe(Type<ShatterEffect>& type) {
    DESCRIBE_FIELDS(radius, force, gravity, life, shardsPerMesh);
    DESCRIBE_OPERATIONS(Trigger);
    DESCRIBE_PROPERTIES(ShardCount);
}

void ShatterEffect::Trigger() {
    for (const Ref<Shatterable>& victim : FindAll<Shatterable>()) {
        // What counts is the position of the Shatterable object, not the extent of its meshes.
        if (glm::distance(victim->Object().Position(), Object().Position()) > radius) continue;
        for (const Ref<MeshRenderer>& renderer : victim->Object().GetAllInChildren<MeshRenderer>()) {
            if (!renderer->IsLive() || !renderer->mesh) continue;
            Break(*renderer);
            renderer->SetEnabled(false);
        }
    }
}

// Each triangle joins the shard whose seed, a random corner of the mesh, is nearest.
void ShatterEffect::Break(const MeshRenderer& renderer) {
    const Mesh& mesh = *renderer.mesh;
    const Mat4& matrix = renderer.Object().WorldMatrix();
    const auto inWorld = [&](int index) { return Vec3(matrix * Vec4(mesh.positions[mesh.indices[index]], 1)); };
    // When the mesh has parts, the shards are cut from the first one, which goes with materials[0]
    // below.
    const Mesh::Part part = mesh.parts.empty() ? Mesh::Part{0, static_cast<int>(mesh.indices.size())} : mesh.parts[0];
    if (part.indexCount < 3 || renderer.materials.empty()) return;

    std::vector<Vec3> seeds;
    std::vector<Asset<Mesh>> pieces;
    // At least one seed is needed for Nearest. The number of shards can turn out lower, since a
    // seed may attract no triangle.
    for (int i = 0; i < std::max(shardsPerMesh, 1); ++i) {
        seeds.push_back(inWorld(part.firstIndex + scatter.Range(0, part.indexCount)));
        pieces.push_back(Mesh::Create());
    }
    for (int i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
        const size_t piece = Nearest(seeds, (inWorld(i) + inWorld(i + 1) + inWorld(i + 2)) / 3.0F);
        CopyTriangle(mesh, i, matrix, seeds[piece], *pieces[piece]);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i]->indices.empty()) continue;
        pieces[i]->RecomputeNormals();
        pieces[i]->MarkChanged();
        // The added upward unit lifts the blast: a shard level with the centre leaves at 45
        // degrees, and one straight above it twice as fast as `force` alone.
        const Vec3 outward = math::Normalize(seeds[i] - Object().Position()) + math::kUp;
        _shards.push_back({pieces[i], renderer.materials[0], seeds[i], outward * force * scatter.Range(0.4F, 1.0F),
                           scatter.InsideUnitSphere() * kFastestSpin, time::Now()});
    }
}

void ShatterEffect::OnFrame() {
    std::erase_if(_shards, [&](const Shard& shard) { return time::Now() - shard.birth >= life; });
}

void ShatterEffect::Submit(DrawQueue& queue) {
    for (const Shard& shard : _shards) {
        const float age = time::Now() - shard.birth;
        const Vec3 place = shard.origin + shard.velocity * age - math::kUp * (gravity * age * age / 2);
        // With a life of 2.5 a shard keeps its full size up to age 1.75 and has half of it at
        // 2.125.
        const float size = math::Clamp01((1 - age / life) / kShrinkingShare);
        const Mat4 matrix =
            glm::scale(glm::translate(Mat4(1), place) * glm::mat4_cast(math::Euler(shard.spin * age)), Vec3(size));
        queue.AddMesh(*shard.mesh, {&shard.material, 1}, matrix, Transformed(shard.mesh->GetBounds(), matrix));
    }
}

}  // namespace vantorra
