#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class SkillSystem;

namespace SkillSystemSettings {
inline constexpr int SKILL_MAX_LEVEL = 5;
}

// A skill that is locked or at a level from 1 to 5, which it keeps in the settings store.
class SkillBase : public Component {
public:
    static constexpr const char* SAVE_STRING = "SKILL_";
    static constexpr const char* SAVE_LEVEL_STRING = "SKILL_LEVEL_";

    // Terms. The id also names the skill in the registry and in the store.
    std::string _description;
    std::string _id;
    ui::Sprite _icon;
    int _cost = 1;

    void Initialize(Ref<SkillSystem> skillSystem);
    Ref<SkillSystem> GetSkillSystem() const;
    const std::string& GetID() const { return _id; }
    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked);
    int Level() const { return _level; }
    void SetLevel(int level);

    int GetNextLevel(int increment) const;
    bool CanIncreseNextLevel() const;
    bool HasPointForIncrement(int points) const { return points >= _cost; }
    // Takes no points: the caller pays first.
    void IncreseSkill();
    void UnlockSkill() { SetLevel(1); }
    void IncrementSkillLevel() { SetLevel(GetNextLevel(0)); }
    void DeleteLastSavedData();

    std::string GetLocalizedName() const { return Translated(_id); }
    std::string Description() const { return Translated(_description); }
    virtual std::string GetLocalizedDescription() const { return Description(); }
    static std::string GetLocalizedNewLevel();

    static void Describe(Type<SkillBase>& type);

protected:
    virtual void OnLockedChanged(bool unlocked);
    virtual void OnUnlocked() {}
    virtual void OnLocked() {}
    virtual std::string GetNewLine(int count) const;

private:
    std::string Translated(const std::string& term) const;

    bool _isInitialized = false;
    Ref<SkillSystem> _skillSystem;
    bool _unlocked = false;
    int _level = 0;
};

}  // namespace vantorra
