#pragma once

#include "menu/slider/scroll_view.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class TweenAlpha_StandartGUI;
struct Nation;

// One card of the hangar's slider: an item of the catalogue, or a hangar slot that is filled, empty or for sale.
class MainMenuUiAircraftSliderItem : public MainMenuUiScrollViewItem {
public:
    // What the entry that was refreshed last found for its own upgrade.
    static inline bool UpgradeInProgress = false;

    Ref<SceneObject> panel;
    Ref<ui::Image> NationImage;
    Ref<ui::Image> TierImage;
    Ref<ui::Image> Frame;
    Ref<ui::Text> Level;
    Ref<ui::Image> upgradeInProgress;
    Ref<TweenAlpha_StandartGUI> newItem;
    bool UpgradeInProgressState = false;
    Ref<SceneObject> premium;
    Ref<SceneObject> emptySlot;
    // Has a descendant "Cost" with the price.
    Ref<SceneObject> unlockSlot;
    Ref<SceneObject> canUpgrade;
    bool virtualSlotItem = false;

    // The item on the card, of whatever class.
    Ref<KS_Item> Ship() const { return _ship; }
    void SetShip(Ref<KS_Item> item);
    void SetNation(const Nation* nation);
    bool IsNewItem() const { return isNewItem; }
    void SetIsNewItem(bool isNew);
    std::string GetName() const;
    std::string GetItemName() const;
    ui::Sprite GetIco() const;
    void SetAsEmptyHangarSlot();
    void SetAsUnlockableHangarSlot(int unlockPrice);

    // For an upgrade: its level on the current aircraft, from 1.
    int UpgradeLevel() const;
    // And the next one, while the card is selected.
    void ShowUpgradeLevel();
    void OnShipLoaded();
    void CheckNewItem();
    void Select();
    // Equips the item, or does what the slot offers.
    void OnSelected();

    static void Describe(Type<MainMenuUiAircraftSliderItem>& type);

private:
    void OnFrame() override;
    bool IsOnScreen() const;
    bool IsUpgradeRunning() const;
    void OfferSlot();

    Ref<KS_Item> _ship;
};

}  // namespace vantorra
