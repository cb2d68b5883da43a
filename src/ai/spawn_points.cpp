/*
 * Builds a list of spawn points from the active objects below the system's own and picks one by
 * type, by how crowded it is or by its distance from enemies. OnCreate publishes the instance and
 * fills the list; the queries then filter copies of it, so removing a candidate leaves the
 * registry as it was. Typed picks go through RequireSpawnPoints, whose throw keeps an empty list
 * out of AnyOf and FarthestFrom.
 */
#include "ai/spawn_points.h"

#include "net/player.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using Points = List<SpawnPointRecord>;

constexpr float kOccupiedDistance = 20;
constexpr float kCrowdedDistance = 50;
constexpr int kCaravanScatter = 100;

// An empty record when no point is that near.
SpawnPointRecord FirstPointNear(const Points& points, Vec3 position, float distance) {
    // List order decides, not distance: with points 15 and 5 away and a limit of 20, the one
    // listed first is returned.
    for (const SpawnPointRecord& point : points) {
        if (math::Distance(point.transform->Position(), position) < distance) return point;
    }
    return {};
}

// The list must not be empty, since it is indexed without a check.
SpawnPointRecord AnyOf(const Points& points) {
    return points[Random().Range(0, points.Count())];
}

// Compares sums of distances, so a point with enemies at 100 and 300 (400) beats one with two at
// 180 (360). Without enemies no sum rises above 0 and the first point is returned.
SpawnPointRecord FarthestFrom(const List<Vec3>& enemies, const Points& points) {
    SpawnPointRecord best = points.front();
    float bestSum = 0;
    for (const SpawnPointRecord& point : points) {
        float sum = 0;
        for (const Vec3& enemy : enemies) {
            sum += math::Distance(point.transform->Position(), enemy);
        }
        if (sum > bestSum) {
            best = point;
            bestSum = sum;
        }
    }
    return best;
}

void PlaceAt(const SceneObject& point, SceneObject& selected) {
    selected.SetPosition(point.Position());
    selected.SetRotation(point.Rotation());
}

}  // namespace

REGISTER_COMPONENT(SpawnPoint);
REGISTER_COMPONENT(SpawnPointSystem);

void SpawnPoint::Describe(Type<SpawnPoint>& type) {
    DESCRIBE_FIELDS(_type);
}

void SpawnPoint::AttachObject(Ref<SceneObject> selected) const {
    PlaceAt(Object(), *selected);
}

void SpawnPointRecord::AttachObject(Ref<SceneObject> selected) const {
    PlaceAt(*transform, *selected);
    if (!goSpawnPoint || goSpawnPoint->_type != SpawnPointType::CARAVAN_START) return;

    Vec3 scatter;
    for (int axis = 0; axis < 3; ++axis) {
        scatter[axis] = static_cast<float>(Random().Range(-kCaravanScatter, kCaravanScatter));
    }
    selected->SetPosition(selected->Position() + scatter);
}

void SpawnPointSystem::Describe(Type<SpawnPointSystem>& type) {
    DESCRIBE_FIELDS(help);
}

void SpawnPointSystem::OnCreate() {
    Instance = this;
    LoadSpawnPoints();
}

void SpawnPointSystem::LoadSpawnPoints() {
    // Clearing first lets the list be loaded again without duplicates.
    _spawnPoints.clear();
    for (const Ref<SceneObject>& point : Object().Descendants()) {
        if (point->IsActive() && point != &Object()) _spawnPoints.Add({point, point->Get<SpawnPoint>()});
    }
}

Points SpawnPointSystem::GetSpawnPointsByType(SpawnPointType type) const {
    Points points = _spawnPoints;
    points.RemoveIf([type](const SpawnPointRecord& point) {
        return (point.goSpawnPoint ? point.goSpawnPoint->_type : SpawnPointType::AIR) != type;
    });
    return points;
}

Points SpawnPointSystem::RequireSpawnPoints(SpawnPointType type) const {
    Points points = GetSpawnPointsByType(type);
    if (points.empty()) throw NullReferenceError("no spawn points");
    return points;
}

Points SpawnPointSystem::GetRespawnPoints(SpawnPointType type) const {
    Points points = GetSpawnPointsByType(type);
    // Matters for AIR alone: for another type the unmarked points are already gone.
    points.RemoveIf([](const SpawnPointRecord& point) { return !point.goSpawnPoint; });
    return points;
}

SpawnPointRecord SpawnPointSystem::GetRespawnPoint() const {
    return _spawnPoints.empty() ? SpawnPointRecord{} : AnyOf(_spawnPoints);
}

SpawnPointRecord SpawnPointSystem::GetRespawnPoint(SpawnPointType type) const {
    const Points candidates = RequireSpawnPoints(type);
    Points free = candidates;
    for (const Ref<VehShip>& vehicle : FindAll<VehShip>()) {
        // The search runs over all candidates, so two vehicles on one point both find that point
        // and cost only one. A vehicle near none yields an empty record, which equals no
        // registered point and removes nothing.
        free.Remove(FirstPointNear(candidates, vehicle->Object().Position(), kOccupiedDistance));
    }
    // With every point occupied, a taken one is better than none.
    return AnyOf(free.empty() ? candidates : free);
}

SpawnPointRecord SpawnPointSystem::GetRespawnPoint(SpawnPointType type, const List<Ref<Targetable>>* players,
                                                   int myTeam) const {
    const Points candidates = RequireSpawnPoints(type);
    if (players == nullptr) return AnyOf(candidates);

    Points free = candidates;
    List<Vec3> enemies;
    for (const Ref<Targetable>& target : *players) {
        if (!target) continue;
        const Vec3 position = target->Object().Position();
        // Teammates crowd a point too. The search covers what is still free, so two players at one
        // spot can rule out two neighbouring points.
        free.Remove(FirstPointNear(free, position, kCrowdedDistance));
        // A target without a player is not counted as an enemy.
        if (target->_player && target->_player->Team != myTeam) enemies.Add(position);
    }
    log::Info(fmt::format("enemy.count = {}", enemies.Count()));
    return FarthestFrom(enemies, free.empty() ? candidates : free);
}

}  // namespace vantorra
