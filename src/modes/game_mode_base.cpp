/*
 * Gives a scene's rules their default respawn lookup, passed on to the spawn point system, and an
 * operation that destroys the rules component.
 */
#include "modes/game_mode_base.h"

#include "ai/spawn_points.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(GameModeBase);

void GameModeBase::Describe(Type<GameModeBase>& type) {
    DESCRIBE_OPERATIONS(DeleteMe);
}

SpawnPointRecord GameModeBase::GetSpawnPoint(SpawnPointType stype) {
    return SpawnPointSystem::Instance->GetRespawnPoint(stype);
}

void GameModeBase::DeleteMe() {
    Destroy(this);
}

}  // namespace vantorra
