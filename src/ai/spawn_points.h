#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Targetable;

enum class SpawnPointType {
    AIR,
    WATER,
    GROUND,
    TUTORIAL_PLAYER,
    CARAVAN_START,
    CARAVAN_END,
    CARAVAN_PLAYER_SPAWN,
    BOSS,
    DROP
};
DESCRIBE_ENUM(SpawnPointType, AIR, WATER, GROUND, TUTORIAL_PLAYER, CARAVAN_START, CARAVAN_END, CARAVAN_PLAYER_SPAWN,
              BOSS, DROP);

// Gives a point below the registry its type.
class SpawnPoint : public Component {
public:
    SpawnPointType _type = SpawnPointType::AIR;

    void AttachObject(Ref<SceneObject> selected) const;

    static void Describe(Type<SpawnPoint>& type);
};

// One registered point. An empty record stands for "no point".
struct SpawnPointRecord {
    Ref<SceneObject> transform;
    Ref<SpawnPoint> goSpawnPoint;

    // Puts the object on the point. A caravan's start scatters what it places.
    void AttachObject(Ref<SceneObject> selected) const;

    explicit operator bool() const { return bool(transform); }
    bool operator==(const SpawnPointRecord&) const = default;
};

// The scene's registry of spawn points: every active object below it is one.
class SpawnPointSystem : public Component {
public:
    static inline Ref<SpawnPointSystem> Instance;

    std::string help;

    void LoadSpawnPoints();

    // Only the points that carry a marker of the type.
    List<SpawnPointRecord> GetRespawnPoints(SpawnPointType type) const;
    // Any point at all.
    SpawnPointRecord GetRespawnPoint() const;
    // A random point with no vehicle on it. Like the next, it raises an error when the scene has none of the type.
    SpawnPointRecord GetRespawnPoint(SpawnPointType type) const;
    // The free point farthest from the enemies among `players`; any point of the type when there is no list.
    SpawnPointRecord GetRespawnPoint(SpawnPointType type, const List<Ref<Targetable>>* players, int myTeam) const;
    SpawnPointRecord GetRespawnPoint(SpawnPointType type, const List<Ref<Targetable>>& players, int myTeam) const {
        return GetRespawnPoint(type, &players, myTeam);
    }

    static void Describe(Type<SpawnPointSystem>& type);

private:
    void OnCreate() override;

    // A point without a marker counts as AIR here.
    List<SpawnPointRecord> GetSpawnPointsByType(SpawnPointType type) const;
    List<SpawnPointRecord> RequireSpawnPoints(SpawnPointType type) const;

    List<SpawnPointRecord> _spawnPoints;
};

}  // namespace vantorra
