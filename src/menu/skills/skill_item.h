/*
 * Declares the widgets for a skill and its level. A SkillItemUI holds its skill and screen, and
 * passes the skill's level to an optional SkillLevelUI.
 */
#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class SkillBase;
class SkillSystem;
class SkillUIBehaviour;

// A skill's level as a row of pips.
class SkillLevelUI : public Component {
public:
    List<Ref<ui::Image>> Rects;

    int Level() const { return _level; }
    // Pips below the level are lit. The level is stored as given, even beyond the number of pips.
    void SetLevel(int level);

    static void Describe(Type<SkillLevelUI>& type);

private:
    int _level = 0;
};

// One skill in the tree, dimmed while it is locked.
class SkillItemUI : public Component {
public:
    // Key for the lookup in the skill system; an empty one is logged and leaves the item
    // uninitialized.
    std::string Id;
    Ref<ui::Image> SkillIcon;
    Ref<ui::Image> Selected;
    Ref<SkillLevelUI> SkillLevelConroller;

    void InitializeSkill(Ref<SkillSystem> skillSystem, Ref<SkillUIBehaviour> screen);
    Ref<SkillBase> GetSkillReference() const { return _skillReference; }
    void SetSkillReference(Ref<SkillBase> skill);
    void Select();
    void SkillVisualSelection(bool state);
    void UpdateItem();
    void UpdateIcon();
    void UpdateLevel();

    static void Describe(Type<SkillItemUI>& type);

private:
    Ref<SkillUIBehaviour> _skillUiBehaviour;
    // Null until SetSkillReference runs.
    Ref<SkillBase> _skillReference;
    bool _isInitialized = false;
};

}  // namespace vantorra
