#pragma once

#include "core/round_type.h"
#include "platform/scene/component.h"

namespace vantorra {
class Player;
class Targetable;
class VehShip;

// The one component that every battle scene has: it knows the round type, the local participant and everything that
// can be targeted.
class GameMode : public Component {
public:
    static constexpr int KS_DEATHMATCH = 1;
    static constexpr int KS_TEAMDEATHMATCH = 2;
    static constexpr int KS_MISSION = 3;

    static inline Ref<GameMode> instance;

    List<Ref<SceneObject>> RespawnPoint;
    // The round type that the scene is built for.
    RoundType DefaulMode = RoundType::KS_TEAMDEATHMATCH;
    bool InGame = false;
    Ref<Player> GlobalPlayer;
    List<Ref<Targetable>> Targets;
    int KS_PauseGame = 0;

    // The room property "prop", or 0.
    static int GetCurrentMode();
    // The team, 0 or 1, that a new member should join.
    static int GetWeakestTeam();
    // The vehicle of the scene's local participant; none while any link of that chain is missing.
    static Ref<VehShip> LocalVehicle();

    void AddTarget(Ref<Targetable> target);
    void RemoveTarget(Ref<Targetable> target);
    Ref<Targetable> FindTargetByGameObject(Ref<SceneObject> target) const;

    // Pauses a campaign mission with 1 and resumes it with any other value.
    void KS_Pause(int pause);
    Ref<SceneObject> GetRepawnPoint() const;
    void ReassignPlayerFromShip(Ref<VehShip> target);
    void InGameMode(bool mode) { InGame = mode; }
    bool GetInGameMode() const { return InGame; }

    static void Describe(Type<GameMode>& type);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra
