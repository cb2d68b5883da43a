#pragma once

#include <map>

#include "platform/scene/component.h"

namespace vantorra {
class SkillBase;
class SkillUIBehaviour;

// The registry of all skills. It makes them from their templates and keeps them for the whole run.
class SkillSystem : public Component {
public:
    static constexpr const char* SKILL_PATH = "SkillList/";
    static inline Ref<SkillSystem> Instance;

    void LoadSkills();
    Ref<SkillBase> GetSkill(const std::string& id) const;
    // Only an unlocked one.
    static Ref<SkillBase> Skill(const std::string& id);
    const std::map<std::string, Ref<SkillBase>>& Skills() const { return _skills; }

    void OnSkillIncresed(Ref<SkillBase> skill);
    void OnSkillIncreseFailed(Ref<SkillBase> skill);

private:
    void OnCreate() override;
    Ref<SkillUIBehaviour> Screen();

    std::map<std::string, Ref<SkillBase>> _skills;
    Ref<SkillUIBehaviour> _screen;
};

// The player's unspent skill points.
class SkillSystemPointsCollector : public Component {
public:
    static constexpr const char* SKILL_POINTS_SAVE_STRING = "SkillPoints";

    int SkillPointPerLevel = 3;

    int SkillPoints() const { return _skillPints; }
    void SetSkillPoints(int points);
    void SellPonts(int points);
    void LevelReached() { SetSkillPoints(_skillPints + SkillPointPerLevel); }

    static void Describe(Type<SkillSystemPointsCollector>& type);

private:
    void OnCreate() override;

    int _skillPints = 0;
};

}  // namespace vantorra
