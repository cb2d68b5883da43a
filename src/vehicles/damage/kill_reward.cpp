/*
 * Reports the loss of a target to the local pilot's vehicle as an offline kill.
 */
#include "vehicles/damage/kill_reward.h"

#include "modes/game_mode.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_offer.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(KillReward);

void KillReward::Describe(Type<KillReward>& type) {
    DESCRIBE_FIELDS(_level, _rewardName, _rewards);
}

void KillReward::AddReward() {
    // The flag goes up before the lookup, so a call without a local vehicle uses up the reward
    // too.
    if (std::exchange(_rewardGeted, true)) return;
    if (const Ref<VehShip> pilot = GameMode::LocalVehicle()) pilot->OfflineKill(this, "");
}

}  // namespace vantorra
