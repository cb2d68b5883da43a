#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Text;
}

// One booster and its entry in the booster panel. Once bought it is owned for good.
class BoosterPanelItem : public Component {
public:
    Ref<SceneObject> costSoft;
    Ref<SceneObject> costHard;
    Ref<ui::Text> costSofttext;
    Ref<ui::Text> costHardtext;
    Ref<SceneObject> boostCredits;
    Ref<SceneObject> boostXP;
    Ref<SceneObject> activeIcon;
    Ref<ui::Text> BoostCreditsText;
    Ref<ui::Text> BoostXPText;
    Ref<SceneObject> BuyPanel;

    // Hides Component::Id: this is the booster's identity in the save.
    int Id = 0;
    // In percent.
    int BoostCreditsValue = 0;
    int BoostXPValue = 0;
    // 0: not sold for that currency.
    int priceCredits = 0;
    int priceRubies = 0;
    bool owned = false;
    bool selected = false;

    // The entry's button: buys the booster or selects it.
    void Activate();
    void Unlock(bool select);
    void BuyAndSelectIfNeeded(bool needSelect) { Unlock(needSelect); }
    // These two leave the manager alone.
    void Select();
    void Unselect();
    void ShowState();

    static void Describe(Type<BoosterPanelItem>& type);

private:
    void OnStart() override { ShowState(); }
    bool Pay() const;
};

// Keeps which boosters are owned and which one is selected. Its multipliers outlive the menu, for the battles.
class BoosterManager : public Component {
public:
    static constexpr const char* SAVESTRING = "Boosters";
    static constexpr int kNothingSelected = -1;

    static inline Ref<BoosterManager> Instance;
    static inline double ExpMult = 1;
    // Also applies to hard currency.
    static inline double SoftMult = 1;

    List<Ref<BoosterPanelItem>> items;
    int selectedId = kNothingSelected;

    void Load();
    void Save() const;
    void Select(Ref<BoosterPanelItem> item);
    void OnUnlock() const;
    bool IsSomethingSelected() const { return selectedId != kNothingSelected; }

    static void Describe(Type<BoosterManager>& type);

private:
    void OnCreate() override;
    void OnStart() override { Load(); }
    static void UseMultipliersOf(const BoosterPanelItem& item);
};

}  // namespace vantorra
