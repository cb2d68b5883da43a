/*
 * Turns a game event into a signal and tests the fields it carries against a template's
 * parameters. Raise passes the signal to the achievements manager, which calls back
 * CheckConditions for the enabled templates of the same kind. The overrides here all go through
 * Satisfies, one call per field, so a signal with two fields passes only when both do.
 */
#include "meta/achievements/achievement_signals.h"

#include "core/helpers/any_case.h"
#include "meta/achievements/achievements_manager.h"
#include "platform/scene/type.h"
#include "vehicles/model/ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

using Parameters = AchievementSignalBase::Parameters;

enum class LetterCase { Matters, Ignored };

// Whether `field` satisfies every parameter of that name.
bool Satisfies(const Parameters& parameters, std::string_view name, std::string_view field, LetterCase letterCase) {
    const auto same = [letterCase](std::string_view a, std::string_view b) {
        return letterCase == LetterCase::Matters ? a == b : strings::EqualsInAnyCase(a, b);
    };
    // A parameter of another name passes, so an empty list accepts any signal. Several parameters
    // on one field must hold together: differing from LIGHT and differing from HEAVY leaves
    // MEDIUM.
    return std::all_of(parameters.begin(), parameters.end(), [&](const AchievementSingalParameters& parameter) {
        return !same(parameter.name, name) || same(parameter.value, field) == (parameter.op == "=");
    });
}

// Without this, a spawned "PowerUpFuel(Clone)" would not match a parameter that says
// "PowerUpFuel".
std::string OriginalName(const SceneObject& object) {
    return strings::Replace(object.Name(), "(Clone)", "");
}

}  // namespace

void AchievementSingalParameters::Describe(Type<AchievementSingalParameters>& type) {
    DESCRIBE_FIELDS(name, op, value);
}

void AchievementSignalBase::Raise() const {
    if (const auto manager = Achievements::AchievementsManager::GetInstance()) manager->CallSignal(*this);
}

bool AchevementSignalCompleted::CheckConditions(const Parameters& parameters) const {
    return Satisfies(parameters, "type", ToString(type), LetterCase::Ignored);
}

AchevementSignalKill::AchevementSignalKill(WeaponClassification weapon, Ref<Ship> ship)
    : AchevementSignalKill(weapon, ship ? ship->weight : Ship::Weight::LIGHT) {}

// Weapon names must match to the letter, while "heavy" in a parameter does match a "HEAVY" ship.
bool AchevementSignalKill::CheckConditions(const Parameters& parameters) const {
    return Satisfies(parameters, "classification", ToString(classification), LetterCase::Matters) &&
           Satisfies(parameters, "shipWeight", shipWeight, LetterCase::Ignored);
}

AchevementSignalPickUp::AchevementSignalPickUp(const SceneObject& powerUp) : powerupName(OriginalName(powerUp)) {}

bool AchevementSignalPickUp::CheckConditions(const Parameters& parameters) const {
    return Satisfies(parameters, "powerupName", powerupName, LetterCase::Ignored);
}

AchevementSignalUpgrade::AchevementSignalUpgrade(const SceneObject& upgrade) : upgradeName(OriginalName(upgrade)) {}

bool AchevementSignalUpgrade::CheckConditions(const Parameters& parameters) const {
    return Satisfies(parameters, "upgradeName", upgradeName, LetterCase::Ignored);
}

}  // namespace vantorra
