/*
 * Fills the detail panel of the skill tree and the label with the unspent points. At start the
 * screen gathers the skill items of the scene and passes itself to each of them; a selection comes
 * back through SetSelectedSkill, which moves the highlight and refills the panel from the chosen
 * skill. Raising a skill takes its cost from the same kind of collector that the label reads each
 * frame.
 */
#include "menu/skills/skill_screen.h"

#include "menu/skills/skill_item.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "profile/skills/skill_base.h"
#include "profile/skills/skill_system.h"

namespace vantorra {

REGISTER_COMPONENT(SkillUIBehaviour);

void SkillUIBehaviour::Describe(Type<SkillUIBehaviour>& type) {
    DESCRIBE_FIELDS(IncreseButton, SkillIcon, SkillName, SkillRank, SkillDescription);
    DESCRIBE_OPERATIONS(IncreseSelectedSkill, UpdateSkillInfo, PlaySelectSound, OpenGetSkillPoints);
}

void SkillUIBehaviour::OnStart() {
    _skillCollector = Find<SkillSystemPointsCollector>();
    SkillItems = FindAll<SkillItemUI>();
    if (SkillItems.empty()) throw NullReferenceError("No skill on scene!");
    for (const Ref<SkillItemUI>& item : SkillItems) {
        item->InitializeSkill(SkillSystem::Instance, this);
    }
    // While nothing is selected this empties the texts, hides the icon and disables the button.
    UpdateSkillInfo();
}

void SkillUIBehaviour::SetSelectedSkill(Ref<SkillItemUI> item) {
    _selectedSkill = item;
    // Clearing reaches the new item as well, so it has to come before the highlight.
    ClearSelections();
    HighlightSelectedSkill();
    UpdateSkillInfo();
}

void SkillUIBehaviour::ClearSelections() {
    for (const Ref<SkillItemUI>& item : SkillItems) {
        item->SkillVisualSelection(false);
    }
}

void SkillUIBehaviour::HighlightSelectedSkill() {
    if (_selectedSkill) _selectedSkill->SkillVisualSelection(true);
}

void SkillUIBehaviour::UpdateSkillInfo() {
    const Ref<SkillBase> skill = _selectedSkill ? _selectedSkill->GetSkillReference() : nullptr;
    SkillName->SetText(skill ? skill->GetLocalizedName() : "");
    SkillDescription->SetText(skill ? skill->GetLocalizedDescription() : "");
    SkillRank->SetText(skill ? fmt::format("{} {}", text::Translate("SkillRank"), skill->Level()) : "");
    SkillIcon->sprite = skill ? skill->_icon : ui::Sprite();
    SkillIcon->Object().SetActive(static_cast<bool>(skill));
    // The button may be left unset; the texts and the icon are needed by every update.
    if (IncreseButton) IncreseButton->interactable = CanIncreseSkill();
}

void SkillUIBehaviour::UpdateSelectedSkillIntefrace() {
    if (_selectedSkill) _selectedSkill->UpdateItem();
    UpdateSkillInfo();
}

bool SkillUIBehaviour::CanIncreseSkill() const {
    if (!_selectedSkill) return false;
    const SkillBase& skill = *_selectedSkill->GetSkillReference();
    return skill.CanIncreseNextLevel() && skill.HasPointForIncrement(_skillCollector->SkillPoints());
}

void SkillUIBehaviour::IncreseSelectedSkill() {
    // Tested again here, so a press that arrives while the button's state is out of date spends
    // nothing.
    if (!CanIncreseSkill()) return;
    SkillBase& skill = *_selectedSkill->GetSkillReference();
    // The cost is read before the level rises, so a cost that depends on the level is charged at
    // its old value.
    _skillCollector->SellPonts(skill._cost);
    skill.IncreseSkill();
}

REGISTER_COMPONENT(SkillPointsUI);

void SkillPointsUI::Describe(Type<SkillPointsUI>& type) {
    DESCRIBE_FIELDS(SkillPointCountText);
}

void SkillPointsUI::OnStart() {
    _pointsCollector = Find<SkillSystemPointsCollector>();
}

void SkillPointsUI::OnFrame() {
    // Reading the balance each frame means that nobody has to tell the label about a purchase.
    SkillPointCountText->SetText(std::to_string(_pointsCollector->SkillPoints()));
}

REGISTER_COMPONENT(SkillScrollRectUI);

}  // namespace vantorra
