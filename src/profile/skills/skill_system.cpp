/*
 * Builds the skill registry from templates under SKILL_PATH and holds the player's skill points.
 * LoadSkills fills a map keyed by skill id, which both lookups read, and the two skill event
 * handlers pass the outcome on to the skill screen. The points collector keeps a copy in memory of
 * the stored number and writes through on each change.
 */
#include "profile/skills/skill_system.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "menu/skills/skill_screen.h"
#include "platform/content/library.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "profile/skills/skill_base.h"

namespace vantorra {

REGISTER_COMPONENT(SkillSystem);

void SkillSystem::OnCreate() {
    if (PublishForTheRun(Instance, *this)) LoadSkills();
}

void SkillSystem::LoadSkills() {
    // A filled registry is left alone, so no skill is instantiated twice. If no templates were
    // found the map stays empty, and a later call tries again.
    if (!_skills.empty()) {
        log::Info("Skills already used");
        return;
    }

    const List<Ref<SceneObject>> templates = content::TemplatesIn(SKILL_PATH);
    if (templates.empty()) log::Info("No skills in parh");
    for (const Ref<SceneObject>& original : templates) {
        const Ref<SkillBase> skill = Instantiate(original, Object())->Get<SkillBase>();
        skill->Initialize(this);
        // emplace keeps the first skill under an id and returns false for a second, which becomes
        // the error.
        if (!_skills.emplace(skill->GetID(), skill).second) throw Error("Two skills have the id " + skill->GetID());
        log::Info("Loaded skill: " + skill->GetID());
    }
}

Ref<SkillBase> SkillSystem::GetSkill(const std::string& id) const {
    const auto found = _skills.find(id);
    return found != _skills.end() ? found->second : nullptr;
}

// Null can mean no system yet, an unknown id or a locked skill; GetSkill returns locked ones too.
Ref<SkillBase> SkillSystem::Skill(const std::string& id) {
    const Ref<SkillBase> skill = Instance ? Instance->GetSkill(id) : nullptr;
    return skill && skill->Unlocked() ? skill : nullptr;
}

Ref<SkillUIBehaviour> SkillSystem::Screen() {
    // A failed search is not remembered, so the next event searches again.
    if (!_screen) _screen = Find<SkillUIBehaviour>();
    return _screen;
}

void SkillSystem::OnSkillIncresed(Ref<SkillBase> /*skill*/) {
    if (Screen()) _screen->OnIncreseCompleted();
}

void SkillSystem::OnSkillIncreseFailed(Ref<SkillBase> /*skill*/) {
    if (Screen()) _screen->UpdateSelectedSkillIntefrace();
}

REGISTER_COMPONENT(SkillSystemPointsCollector);

void SkillSystemPointsCollector::Describe(Type<SkillSystemPointsCollector>& type) {
    DESCRIBE_FIELDS(SkillPointPerLevel);
    DESCRIBE_PROPERTIES(SkillPoints);
}

void SkillSystemPointsCollector::OnCreate() {
    // Sets the field directly, as SetSkillPoints would write the value straight back.
    _skillPints = PlayerPrefsExtended::GetInt(SKILL_POINTS_SAVE_STRING);
}

void SkillSystemPointsCollector::SetSkillPoints(int points) {
    _skillPints = points;
    PlayerPrefsExtended::SetInt(SKILL_POINTS_SAVE_STRING, points);
}

// The balance stops at zero: selling 8 out of 5 leaves 0, and the shortfall is not reported.
void SkillSystemPointsCollector::SellPonts(int points) {
    SetSkillPoints(std::max(_skillPints - points, 0));
}

}  // namespace vantorra
