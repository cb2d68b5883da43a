#pragma once

#include "platform/scene/component.h"

namespace vantorra {

enum class AritifitialIntelegenceTeam { ENEMY, ALLY };
DESCRIBE_ENUM(AritifitialIntelegenceTeam, ENEMY, ALLY);

// Marks a mission unit as the local player's enemy or ally. Once that player exists it takes a team number to match
// and colours the unit's marker.
class ArtifitialIntelegenceTeam : public Component {
public:
    AritifitialIntelegenceTeam _currentTeam = AritifitialIntelegenceTeam::ENEMY;

    int GetTeam() const { return _team; }

    static void Describe(Type<ArtifitialIntelegenceTeam>& type);

private:
    void OnStart() override { StartRoutine(WaitingPlayer()); }
    Routine WaitingPlayer();

    int _team = 0;
};

}  // namespace vantorra
