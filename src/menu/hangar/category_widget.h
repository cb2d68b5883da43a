#pragma once

#include "core/helpers/timed_update.h"
#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// A category's button above the slider. It shows what is equipped there; the hangar's shows the aircraft in the slots.
class MainMenuUiCustomizeCategoryWidget : public Component {
public:
    ItemClass _itemCategory{};
    Ref<ui::Image> _icon;
    Ref<SceneObject> hangarSlotUIElementPrefab;
    Ref<SceneObject> transformToAssignNewUIelements;

    Ref<KS_Item> CurrentItem() const;
    void OnItemSelected();

    static void Describe(Type<MainMenuUiCustomizeCategoryWidget>& type);

private:
    static constexpr float kRefreshSeconds = 0.1F;

    void OnStart() override;
    void OnFrame() override { updateTwicePerSecond.Update(); }
    void Refresh();
    void ShowHangarSlots();
    void ShowEquippedItem();

    Ref<MainMenuUiItemSelector> _shopBehaviour;
    List<Ref<SceneObject>> hangarSlotsUIElements;
    TimedUpdate updateTwicePerSecond{kRefreshSeconds, [this] { Refresh(); }};
};

}  // namespace vantorra
