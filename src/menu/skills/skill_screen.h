#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class SkillItemUI;
class SkillSystem;
class SkillSystemPointsCollector;

// The skill tree. It describes the selected skill and pays for raising it; the rules are the skills' own.
class SkillUIBehaviour : public Component {
public:
    Ref<ui::Button> IncreseButton;
    Ref<ui::Image> SkillIcon;
    Ref<ui::Text> SkillName;
    Ref<ui::Text> SkillRank;
    Ref<ui::Text> SkillDescription;

    Ref<SkillItemUI> SelectedSkill() const { return _selectedSkill; }
    void SetSelectedSkill(Ref<SkillItemUI> item);
    void OnSkillSelection(Ref<SkillItemUI> item) { SetSelectedSkill(item); }
    void ClearSelections();
    void HighlightSelectedSkill();
    void UpdateSkillInfo();
    void UpdateSelectedSkillIntefrace();

    bool CanIncreseSkill() const;
    void IncreseSelectedSkill();
    // The screen plays no sound of its own, so nothing but the outcome decides whether it is redrawn.
    void OnIncreseCompleted() { UpdateSelectedSkillIntefrace(); }
    void OnIncreseFailed() { UpdateSelectedSkillIntefrace(); }
    void PlaySelectSound() {}
    void OpenGetSkillPoints() {}

    static void Describe(Type<SkillUIBehaviour>& type);

private:
    void OnStart() override;

    Ref<SkillSystemPointsCollector> _skillCollector;
    List<Ref<SkillItemUI>> SkillItems;
    Ref<SkillItemUI> _selectedSkill;
};

// Shows the unspent skill points.
class SkillPointsUI : public Component {
public:
    Ref<ui::Text> SkillPointCountText;

    static void Describe(Type<SkillPointsUI>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<SkillSystemPointsCollector> _pointsCollector;
};

// Marks a scroll area of the tree.
class SkillScrollRectUI : public Component {};

}  // namespace vantorra
