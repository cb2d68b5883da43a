/*
 * Defines the skills whose worth is their level times a fixed step. ValuedSkill builds the
 * description, and three families below it supply the arithmetic and the format: a share, a whole
 * amount or a chance. The concrete skills mostly choose a step in their constructor and add a
 * getter named for what they give. Levels are passed in by the caller, so a getter can also answer
 * for a level the player has not reached.
 */
#pragma once

#include "profile/skills/skill_base.h"

namespace vantorra {

// A skill whose worth grows with its level. Its description names the worth of this level and of the next.
class ValuedSkill : public SkillBase {
public:
    // Works for all families through ValueText, so a new kind of skill needs only its own figure,
    // not its own layout.
    std::string GetLocalizedDescription() const override;

    static void Describe(Type<ValuedSkill>& type);

private:
    // The worth of a level, followed by the end of the colour tag that precedes it.
    virtual std::string ValueText(int level) const = 0;
};

// A share for each level, shown in percent.
class PercentSkill : public ValuedSkill {
public:
    // A fraction, not a percentage: 0.02 means 2 percent for each level, so level 5 gives 0.1.
    float Procent = 0.02F;

    float GetProcentByLevel(int level) const { return static_cast<float>(level) * Procent; }

    static void Describe(Type<PercentSkill>& type);

private:
    std::string ValueText(int level) const override;
};

// A whole amount for each level.
class AmountSkill : public ValuedSkill {
public:
    // Zero makes the skill worthless at every level, so each concrete skill sets its own step.
    int amount = 0;

    // Linear from zero: with a step of 25, level 0 gives 0 and level 3 gives 75.
    int GetAmountByLevel(int level) const { return level * amount; }

private:
    std::string ValueText(int level) const override;
};

// A chance for each level, shown in whole percent.
class ChanceSkill : public ValuedSkill {
public:
    // A fraction of one here, though SkillRedCritical stores a percentage in the same field.
    float factor = 0.1F;

    // Takes a float, so callers with an int level convert it first. The result is not capped: at
    // 0.1, level 10 reaches 1 and higher levels pass it.
    float GetChance(float level) const { return level * factor; }

private:
    std::string ValueText(int level) const override;
};

class SkillAircraftCost : public PercentSkill {
public:
    static void Describe(Type<SkillAircraftCost>& type);
};

class SkillFirepowerAfterDeath : public PercentSkill {
public:
    // Replaces the inherited step of 0.02, so level 2 gives 0.1, shown as 10 percent.
    SkillFirepowerAfterDeath() { Procent = 0.05F; }
    static void Describe(Type<SkillFirepowerAfterDeath>& type);
};

class SkillGainPlayerExpirience : public PercentSkill {
public:
    static void Describe(Type<SkillGainPlayerExpirience>& type);
};

class SkillGainTowerExpirience : public PercentSkill {
public:
    static void Describe(Type<SkillGainTowerExpirience>& type);
};

class SkillGainTowerFirepower : public PercentSkill {
public:
    static void Describe(Type<SkillGainTowerFirepower>& type);
};

class SkillGainTowerGold : public PercentSkill {
public:
    static void Describe(Type<SkillGainTowerGold>& type);
};

class SkillTest : public PercentSkill {
public:
    SkillTest() { Procent = 0.05F; }
    static void Describe(Type<SkillTest>& type);
};

class SkillGoldGenerator : public AmountSkill {
public:
    SkillGoldGenerator() { amount = 2; }
    // Only renames GetAmountByLevel; a change to the arithmetic belongs in AmountSkill, where
    // ValueText also picks it up and the description stays in step.
    int GetGoldByLevel(int level) const { return GetAmountByLevel(level); }
    static void Describe(Type<SkillGoldGenerator>& type);
};

class SkillGoldOnStartMissin : public AmountSkill {
public:
    SkillGoldOnStartMissin() { amount = 25; }
    int GetMoneyByLevel(int level) const { return GetAmountByLevel(level); }
    static void Describe(Type<SkillGoldOnStartMissin>& type);
};

class SkillOilMax : public AmountSkill {
public:
    SkillOilMax() { amount = 25; }
    int GetMoneyByLevel(int level) const { return GetAmountByLevel(level); }
    static void Describe(Type<SkillOilMax>& type);
};

class SkillOilOnStartMissin : public AmountSkill {
public:
    SkillOilOnStartMissin() { amount = 25; }
    int GetMoneyByLevel(int level) const { return GetAmountByLevel(level); }
    static void Describe(Type<SkillOilOnStartMissin>& type);
};

class SkillTowerExpirienceGenerator : public AmountSkill {
public:
    SkillTowerExpirienceGenerator() { amount = 2; }
    int GetExpiriencesByLevel(int level) const { return GetAmountByLevel(level); }
    static void Describe(Type<SkillTowerExpirienceGenerator>& type);
};

// Keeps the default factor of 0.1, so level 3 means a chance of 0.3, shown as 30 percent.
class SkillLaserStun : public ChanceSkill {
public:
    static void Describe(Type<SkillLaserStun>& type);
};

class SkillMissileReplace : public ChanceSkill {
public:
    static void Describe(Type<SkillMissileReplace>& type);
};

// Its factor is already in percent.
class SkillRedCritical : public ChanceSkill {
public:
    // GetChance therefore returns 20 at level 2, where the other chance skills return 0.2. Code
    // that compares or rolls chances must allow for the different scale.
    SkillRedCritical() { factor = 10; }
    static void Describe(Type<SkillRedCritical>& type);

private:
    // The inherited version would multiply by 100 once more and show level 2 as 2000 percent.
    std::string ValueText(int level) const override;
};

}  // namespace vantorra
