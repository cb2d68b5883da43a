#pragma once

#include "platform/scene/component.h"

namespace vantorra {
struct SpawnPointRecord;
enum class SpawnPointType;

// The base of a scene's own rules. The local vehicle reports to it, asks it where to respawn, and the end of the battle
// asks it who has won.
class GameModeBase : public Component {
public:
    virtual void OnKIllObject() {}
    virtual void OnPlayerDestroyTarget() {}
    virtual void OnPlayerLaunchMissile() {}
    virtual SpawnPointRecord GetSpawnPoint(SpawnPointType stype);
    virtual bool IsWin() { return true; }

    void DeleteMe();

    static void Describe(Type<GameModeBase>& type);
};

}  // namespace vantorra
