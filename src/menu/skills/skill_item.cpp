/*
 * Draws one skill of the skill screen and reports its selection. InitializeSkill looks the skill
 * up by Id and hands it to SetSkillReference, which sets the icon, brightness and level pips and
 * marks the item ready. From then on Select passes the item to the screen, and the update methods
 * redraw it from the skill's current state.
 */
#include "menu/skills/skill_item.h"

#include "menu/skills/skill_screen.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/skills/skill_base.h"
#include "profile/skills/skill_system.h"

namespace vantorra {
namespace {

constexpr float kLockedBrightness = 0.5F;

}  // namespace

REGISTER_COMPONENT(SkillLevelUI);

void SkillLevelUI::Describe(Type<SkillLevelUI>& type) {
    DESCRIBE_FIELDS(Rects);
}

void SkillLevelUI::SetLevel(int level) {
    _level = level;
    // With five pips, level 3 turns indexes 0 to 2 green and the rest black. A level above the
    // count turns them all green.
    for (int index = 0; index < Rects.Count(); ++index) {
        Rects[index]->color = index < level ? colors::kGreen : colors::kBlack;
    }
}

REGISTER_COMPONENT(SkillItemUI);

void SkillItemUI::Describe(Type<SkillItemUI>& type) {
    DESCRIBE_FIELDS(Id, SkillIcon, Selected, SkillLevelConroller);
    DESCRIBE_OPERATIONS(Select);
}

void SkillItemUI::InitializeSkill(Ref<SkillSystem> skillSystem, Ref<SkillUIBehaviour> screen) {
    // Only success sets the flag, so a call that failed on a missing id, system or skill can be
    // repeated, while calls after a success change nothing.
    if (_isInitialized) return;
    _skillUiBehaviour = screen;
    if (Id.empty()) {
        log::Error("No skill ID: " + Object().Name());
    } else if (!skillSystem) {
        log::Error("No skill system founded");
    } else if (const Ref<SkillBase> skill = skillSystem->GetSkill(Id)) {
        SetSkillReference(skill);
    } else {
        log::Fault("There is no skill " + Id);
    }
}

void SkillItemUI::SetSkillReference(Ref<SkillBase> skill) {
    _skillReference = skill;
    SkillIcon->sprite = skill->_icon;
    UpdateItem();
    // Set last, once the first drawing is done; Select refuses to work before this.
    _isInitialized = true;
}

void SkillItemUI::UpdateItem() {
    UpdateIcon();
    UpdateLevel();
}

void SkillItemUI::UpdateIcon() {
    if (_skillReference) SkillIcon->color = colors::kWhite * (_skillReference->Unlocked() ? 1 : kLockedBrightness);
}

void SkillItemUI::UpdateLevel() {
    if (SkillLevelConroller) SkillLevelConroller->SetLevel(_skillReference->Level());
}

void SkillItemUI::Select() {
    if (!_isInitialized) throw NullReferenceError("Not initialized yet");
    // SetSkillReference can make the item ready without a screen having been passed in, so the
    // screen is looked up on first use.
    if (!_skillUiBehaviour) _skillUiBehaviour = Find<SkillUIBehaviour>();
    if (_skillUiBehaviour) {
        _skillUiBehaviour->OnSkillSelection(this);
    } else {
        log::Error("No skill UI Behaviour");
    }
}

void SkillItemUI::SkillVisualSelection(bool state) {
    Selected->Object().SetActive(state);
}

}  // namespace vantorra
