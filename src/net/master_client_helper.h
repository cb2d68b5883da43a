#pragma once

#include "platform/scene/ref.h"

namespace vantorra {
class VehShip;
namespace relay {
class View;
}

// The rules of a room that no single player may decide: its lifetime, and the waiting, warm-up, time limit and
// elimination of a team deathmatch. Every vehicle owns one, but only the master's own vehicle calls Update. The state
// lives in the room's properties, so a new master carries on from there.
class MasterClientHelper {
public:
    void Init(Ref<VehShip> ship);
    // Once a frame. The rules run once a second.
    void Update();
    bool IsRoundStarted() const;

private:
    void CheckTimeLimit();
    void CheckElimination();
    void CheckWarmup();
    void StartWarmup();
    void CountWarmupDown();
    void Announce(const char* term, int value, const char* unitTerm = "") const;

    Ref<VehShip> owner;
    Ref<relay::View> netView;
    float CheckTimer = 0;
    bool warmupStarted = false;
    bool killsLimitFinished = false;
    bool timeLimitFinished = false;
};

}  // namespace vantorra
