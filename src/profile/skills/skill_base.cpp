/*
 * Keeps a skill's lock and level in memory and writes them to the store under two keys made from
 * its id. Initialize restores them and links the skill to its system. IncreseSkill then either
 * unlocks the skill at level 1 or raises it by one, both through SetLevel, and reports the outcome
 * to the system.
 */
#include "profile/skills/skill_base.h"

#include "core/player_prefs_extended.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "profile/skills/skill_system.h"

namespace vantorra {

using SkillSystemSettings::SKILL_MAX_LEVEL;

REGISTER_COMPONENT(SkillBase);

void SkillBase::Describe(Type<SkillBase>& type) {
    DESCRIBE_FIELDS(_description, _id, _icon, _cost);
    DESCRIBE_PROPERTIES(Level, Unlocked);
}

void SkillBase::Initialize(Ref<SkillSystem> skillSystem) {
    if (_isInitialized) return;
    _skillSystem = skillSystem;
    if (PlayerPrefsExtended::HasKey(SAVE_STRING + _id)) {
        // Restoring sets the fields directly, so OnUnlocked and OnLocked do not run for a loaded
        // skill.
        _unlocked = PlayerPrefsExtended::HasKey(SAVE_LEVEL_STRING + _id);
        _level = PlayerPrefsExtended::GetInt(SAVE_LEVEL_STRING + _id);
    }
    KeepAcrossScenes(Object());
    _isInitialized = true;
}

Ref<SkillSystem> SkillBase::GetSkillSystem() const {
    if (!_skillSystem) throw NullReferenceError("No skill system founded!");
    return _skillSystem;
}

void SkillBase::SetUnlocked(bool unlocked) {
    _unlocked = unlocked;
    OnLockedChanged(unlocked);
}

void SkillBase::OnLockedChanged(bool unlocked) {
    if (unlocked) {
        OnUnlocked();
    } else {
        OnLocked();
    }
}

void SkillBase::SetLevel(int level) {
    _level = level;
    // The level is set before the unlocking, so OnUnlocked can already read it. A level of 0 does
    // not lock the skill again.
    if (level > 0 && !_unlocked) SetUnlocked(true);
    PlayerPrefsExtended::SetBool(SAVE_STRING + _id, true);
    PlayerPrefsExtended::SetInt(SAVE_LEVEL_STRING + _id, level);
}

void SkillBase::DeleteLastSavedData() {
    PlayerPrefsExtended::DeleteKey(SAVE_STRING + _id);
    PlayerPrefsExtended::DeleteKey(SAVE_LEVEL_STRING + _id);
}

int SkillBase::GetNextLevel(int increment) const {
    // From level 2 an increment of 0 gives 3; at level 5 the result stays 5.
    return math::Clamp(_level + increment + 1, 1, SKILL_MAX_LEVEL);
}

bool SkillBase::CanIncreseNextLevel() const {
    if (!_isInitialized) log::Error("Skill isn initialized yet, may problems: " + _id);
    return _isInitialized && _level < SKILL_MAX_LEVEL;
}

// Call Initialize first: success and failure are both reported through GetSkillSystem, which
// throws without a system.
void SkillBase::IncreseSkill() {
    if (!_unlocked) {
        UnlockSkill();
    } else if (CanIncreseNextLevel()) {
        IncrementSkillLevel();
    } else {
        log::Info("On Increse Level FAILED");
        GetSkillSystem()->OnSkillIncreseFailed(this);
        return;
    }
    log::Info("On Increse Level Succes");
    GetSkillSystem()->OnSkillIncresed(this);
}

std::string SkillBase::Translated(const std::string& term) const {
    if (term.empty()) throw NullReferenceError("No description for skill: " + _id);
    return text::Translate(term);
}

std::string SkillBase::GetLocalizedNewLevel() {
    return "<color=grey>" + text::Translate("NextLevel") + ":</color>";
}

std::string SkillBase::GetNewLine(int count) const {
    // The count must not be negative, as the cast would turn it into a huge length.
    return std::string(static_cast<std::size_t>(count), '\n');
}

}  // namespace vantorra
