/*
 * Chooses random drops by weight and creates them through the relay by object name. OnCreate adds
 * up the weights in PowerUpsGO and keeps the factor that scales them to a total of 1, and DrawName
 * walks the list with that factor. Weights changed after OnCreate would therefore be drawn with
 * stale odds.
 */
#include "vehicles/power_ups/power_up_manager.h"

#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "core/round_type.h"
#include "platform/math/random.h"
#include "platform/relay/view.h"
#include "platform/scene/type.h"
#include "vehicles/power_ups/power_up_base.h"

namespace vantorra {
namespace {

constexpr std::string_view kTrainingKey = "TrainingCompleted";
constexpr int kTrainingRunning = 2;
// A team deathmatch uses no fuel.
constexpr std::string_view kFuelName = "PowerUpFuel";

float ChanceOf(const Ref<SceneObject>& powerUp) {
    return powerUp->Get<PowerUpBase>()->chance;
}

}  // namespace

REGISTER_COMPONENT(PowerUpManager);

void PowerUpManager::Describe(Type<PowerUpManager>& type) {
    DESCRIBE_FIELDS(PowerUpsGO, chanceForNothing);
}

void PowerUpManager::OnCreate() {
    Instance = this;
    float sum = 0;
    for (const Ref<SceneObject>& powerUp : PowerUpsGO) {
        sum += ChanceOf(powerUp);
    }
    // Weights of 1, 1 and 2 give 0.25. A total of 0 keeps the default and avoids a division by
    // zero.
    if (sum > 0) normalCoefficient = 1 / sum;
}

void PowerUpManager::SpawnBonus(Vec3 position) {
    if (PlayerPrefsExtended::GetInt(kTrainingKey) == kTrainingRunning) return;
    // Without the first test, a roll of exactly 0 would cancel a drop even when chanceForNothing
    // is 0.
    if (chanceForNothing > 0 && Random().Fraction() <= chanceForNothing) return;
    const std::string name = DrawName();
    // Fuel drawn in a team deathmatch means no drop at all; the draw is not repeated.
    if (name.empty() || (name == kFuelName && Utilities::GetRoundType() == RoundType::KS_TEAMDEATHMATCH)) return;
    SpawnBonus(position, name, false);
}

std::string PowerUpManager::DrawName() const {
    const float roll = Random().Fraction();
    float sum = 0;
    for (const Ref<SceneObject>& powerUp : PowerUpsGO) {
        sum += ChanceOf(powerUp) * normalCoefficient;
        // With shares of 0.25, 0.25 and 0.5, a roll of 0.3 passes the first sum, 0.25, and stops
        // at the second, 0.5.
        if (roll < sum) return powerUp->Name();
    }
    // Rounding can leave the sum just below 1, so the last entry takes what remains.
    return PowerUpsGO.empty() ? "" : PowerUpsGO.back()->Name();
}

Ref<SceneObject> PowerUpManager::SpawnBonus(Vec3 position, const std::string& powerupName, bool disableTimer) {
    const Ref<SceneObject> powerUp = relay::Instantiate(powerupName, position, math::kIdentity);
    if (powerUp && disableTimer) powerUp->Get<PowerUpBase>()->disableTimer = true;
    return powerUp;
}

}  // namespace vantorra
