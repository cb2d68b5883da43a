/*
 * Turns skill levels into the coloured text of the skill descriptions and registers the concrete
 * skills with the component system. ValuedSkill lays out the description and asks the virtual
 * ValueText for the figure, which the percent, amount and chance families format in their own
 * ways. The Describe methods link each skill to its described base and, for amounts and chances,
 * give the shared field a name of its own.
 */
#include "profile/skills/skill_types.h"

#include "platform/base/strings.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// To three decimals, so that the error of a float never shows.
double ToPercent(float share) {
    // Scales by 1000 before rounding and back afterwards: a share of 0.06F, slightly off in
    // binary, becomes 6000 and then exactly 6.
    return std::round(static_cast<double>(share) * 100 * 1000) / 1000;
}

}  // namespace

void ValuedSkill::Describe(Type<ValuedSkill>& type) {
    type.Base<SkillBase>();
}

std::string ValuedSkill::GetLocalizedDescription() const {
    // Opens a colour tag that it does not close; each ValueText must supply the closing tag, or
    // the yellow runs on into the following text.
    const auto line = [this](int level) { return Description() + " <color=yellow>" + ValueText(level); };
    // A locked skill has no current worth to compare and one at the top level has no next, so both
    // get a single line. In between, the text shows this level, the new-level caption and the
    // level after.
    if (!Unlocked() || Level() >= SkillSystemSettings::SKILL_MAX_LEVEL) return line(GetNextLevel(0));
    return line(Level()) + GetNewLine(2) + GetLocalizedNewLevel() + GetNewLine(2) + line(Level() + 1);
}

void PercentSkill::Describe(Type<PercentSkill>& type) {
    type.Base<ValuedSkill>();
    DESCRIBE_FIELDS(Procent);
}

std::string PercentSkill::ValueText(int level) const {
    // The tag closes before the percent sign, so only the number is yellow. Level 3 at 0.02 gives
    // "6</color>%".
    return strings::FromDouble(ToPercent(GetProcentByLevel(level))) + "</color>%";
}

std::string AmountSkill::ValueText(int level) const {
    return std::to_string(GetAmountByLevel(level)) + "</color>";
}

std::string ChanceSkill::ValueText(int level) const {
    // ToPercent must come before the ceiling. Level 3 at 0.1F is slightly above 0.3 as a float, so
    // a bare ceiling would show 31 instead of 30.
    return std::to_string(math::CeilToInt(ToPercent(GetChance(static_cast<float>(level))))) + "%</color>";
}

std::string SkillRedCritical::ValueText(int level) const {
    // The chance is already a percentage, so it is neither multiplied by 100 nor rounded up: level
    // 2 at factor 10 shows 20.
    return strings::FromFloat(GetChance(static_cast<float>(level))) + "%</color>";
}

REGISTER_COMPONENT(SkillAircraftCost);

void SkillAircraftCost::Describe(Type<SkillAircraftCost>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillFirepowerAfterDeath);

void SkillFirepowerAfterDeath::Describe(Type<SkillFirepowerAfterDeath>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillGainPlayerExpirience);

void SkillGainPlayerExpirience::Describe(Type<SkillGainPlayerExpirience>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillGainTowerExpirience);

void SkillGainTowerExpirience::Describe(Type<SkillGainTowerExpirience>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillGainTowerFirepower);

void SkillGainTowerFirepower::Describe(Type<SkillGainTowerFirepower>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillGainTowerGold);

void SkillGainTowerGold::Describe(Type<SkillGainTowerGold>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillTest);

void SkillTest::Describe(Type<SkillTest>& type) {
    type.Base<PercentSkill>();
}

REGISTER_COMPONENT(SkillGoldGenerator);

void SkillGoldGenerator::Describe(Type<SkillGoldGenerator>& type) {
    // Names ValuedSkill as the base because AmountSkill has no Describe of its own. The inherited
    // amount is therefore described here, under a name that belongs to this skill.
    type.Base<ValuedSkill>();
    type.Field("GoldGenerator", &AmountSkill::amount);
}

REGISTER_COMPONENT(SkillGoldOnStartMissin);

void SkillGoldOnStartMissin::Describe(Type<SkillGoldOnStartMissin>& type) {
    type.Base<ValuedSkill>();
    type.Field("MoneyOnStart", &AmountSkill::amount);
}

REGISTER_COMPONENT(SkillOilMax);

void SkillOilMax::Describe(Type<SkillOilMax>& type) {
    type.Base<ValuedSkill>();
    type.Field("OilMax", &AmountSkill::amount);
}

REGISTER_COMPONENT(SkillOilOnStartMissin);

void SkillOilOnStartMissin::Describe(Type<SkillOilOnStartMissin>& type) {
    type.Base<ValuedSkill>();
    // Shares its field name with SkillGoldOnStartMissin, but each binding sets the amount of its
    // own object.
    type.Field("MoneyOnStart", &AmountSkill::amount);
}

REGISTER_COMPONENT(SkillTowerExpirienceGenerator);

void SkillTowerExpirienceGenerator::Describe(Type<SkillTowerExpirienceGenerator>& type) {
    type.Base<ValuedSkill>();
    type.Field("ExpiriencesGenerator", &AmountSkill::amount);
}

REGISTER_COMPONENT(SkillLaserStun);

void SkillLaserStun::Describe(Type<SkillLaserStun>& type) {
    type.Base<ValuedSkill>();
    // As with the amounts, ChanceSkill describes nothing itself, so each chance skill binds the
    // inherited factor under its chosen name.
    type.Field("CriticalFactor", &ChanceSkill::factor);
}

REGISTER_COMPONENT(SkillMissileReplace);

void SkillMissileReplace::Describe(Type<SkillMissileReplace>& type) {
    type.Base<ValuedSkill>();
    type.Field("Factor", &ChanceSkill::factor);
}

REGISTER_COMPONENT(SkillRedCritical);

void SkillRedCritical::Describe(Type<SkillRedCritical>& type) {
    type.Base<ValuedSkill>();
    type.Field("CriticalFactor", &ChanceSkill::factor);
}

}  // namespace vantorra
