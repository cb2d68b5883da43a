#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
struct ShipSpecialDeal;

// One aircraft's card in the pack window.
class UIItemPack : public Component {
public:
    Ref<ui::Text> HeliName;
    Ref<ui::Image> HeliIcon;
    Ref<ui::Text> RubyCount;
    Ref<ui::Text> CreditsCount;
    Ref<ui::Text> Level;
    // What the aircraft costs on its own.
    Ref<ui::Text> Price;

    void Show(const ShipSpecialDeal& deal);

    static void Describe(Type<UIItemPack>& type);
};

// Fills the window of the aircraft pack, once.
class UiPackWindow : public Component {
public:
    Ref<SceneObject> SlotTemplate;
    Ref<SceneObject> Container;
    Ref<ui::Text> OldPrice;
    Ref<ui::Text> NewPrice;
    Ref<ui::Text> Discount;

    static void Describe(Type<UiPackWindow>& type);

private:
    void OnEnable() override;

    bool init = false;
};

}  // namespace vantorra
