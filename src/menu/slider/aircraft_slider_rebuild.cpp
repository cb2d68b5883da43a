/*
 * Builds the slider's cards anew for the current category. The old cards go first; then come
 * either the filtered and sorted items of the catalogue or the hangar slots up to the first locked
 * one. A card is given its item before the helpers for flag, tier and label run, because they read
 * the item back from the card. Last, a fitting card is selected if there is one, and the whole
 * build runs inside menu::Silently.
 */
#include "menu/slider/aircraft_slider.h"

#include "menu/menu_support.h"
#include "menu/slider/slider_item.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/ks_lodout_data.h"
#include "profile/offers/special_deal.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

int CostMagnitude(const KS_Item& item) {
    // An item without an offer counts as 0.
    return item.Offer() ? item.Offer()->GetCostMagnitude() : 0;
}

// Missiles go by the upgrade level of their tier first.
std::pair<int, int> SortKey(const KS_Item& item) {
    // The tier can be read without a test because ItemsOfCategory has already dropped missiles
    // that have none. A missile of level 1 and cost 900 gives (1, 900) and comes before one of
    // level 2 and cost 100; outside missiles the first number is 0 and cost alone decides.
    const bool isMissile = item._itemClass == ItemClass::SECONDARYWEAPON;
    return {isMissile ? item.tier->requiredHelicopterUpgradeLevel : 0, CostMagnitude(item)};
}

bool IsWeapon(const KS_Item& item) {
    return item._itemClass == ItemClass::PRIMARYWEAPON || item._itemClass == ItemClass::SECONDARYWEAPON;
}

// A unique missile is listed only for the aircraft that can carry it.
bool IsListedMissile(Ref<KS_Item> missile) {
    if (!missile->tier) return false;
    // The vehicle is looked up for unique missiles only. For the others it stays null and the next
    // line accepts them, as it does a unique one while no vehicle or ship is present.
    const Ref<VehShip> vehicle = missile->uniqueItem ? Find<VehShip>() : nullptr;
    return !vehicle || !vehicle->_ship || vehicle->_ship->SecondaryUniqueUpgrades.Contains(missile);
}

void ShowTierColor(MainMenuUiAircraftSliderItem& entry, Color color) {
    entry.Frame->color = color;
    // The frame keeps the tier colour's own alpha, while the text is made fully opaque.
    entry._text->color = color.WithAlpha(1);
}

}  // namespace

bool MainMenuUiAircraftSliderMenu::ItemAllowed(Ref<KS_Item> item) {
    if (item->_itemClass == ItemClass::SECONDARYWEAPON) return item->_enbleInStore;
    if (item->_itemClass != ItemClass::SHIP) return true;
    const Ref<Ship> model = item->Get<Ship>();
    // An item filed as a ship must carry a Ship component; the error names the object that does
    // not.
    if (!model) throw NullReferenceError(item->Object().Name() + " has a wrong category");
    return model->Allowed;
}

void MainMenuUiAircraftSliderMenu::GenerateScrollView() {
    // AddEntry appends to the list, so the old cards have to be gone before the new ones are made.
    MainMenuUiScrollViewBehaviour::GenerateScrollView();
    menu::Silently([this] {
        if (_sortCategory == ItemClass::HANGAR) {
            ListHangarSlots();
        } else {
            ListCatalogue();
        }
    });
    // Pressing a slot again must repeat its offer.
    SkipDublicatedSelections = _sortCategory != ItemClass::HANGAR;
    // Cleared after the build, whatever the category, so a name steers one rebuild at most.
    justUpgradedName.clear();
}

List<Ref<KS_Item>> MainMenuUiAircraftSliderMenu::ItemsOfCategory() const {
    List<Ref<KS_Item>> items;
    for (const auto& item :
         _sortCategory == ItemClass::COLOR ? _lodoutData->ShipItem->camos : _lodoutData->Definitions()) {
        if (item->_itemClass != _sortCategory || item->GetHidenStatus() || item->Object().IsActive()) continue;
        if (_sortCategory == ItemClass::SECONDARYWEAPON && !IsListedMissile(item)) continue;
        // A definition that occurs twice gets a single card, so a search by item has one answer.
        if (ItemAllowed(item) && !items.Contains(item)) items.Add(item);
    }
    // Equal keys keep the order of the source: costs 500, 0 and 500 come out as the 0, then the
    // first 500, then the second.
    std::stable_sort(items.begin(), items.end(), [](auto a, auto b) { return SortKey(*a) < SortKey(*b); });
    return items;
}

void MainMenuUiAircraftSliderMenu::ListCatalogue() {
    for (const Ref<KS_Item>& item : ItemsOfCategory()) {
        AddItemEntry(item);
    }
    if (_sortCategory == ItemClass::UPGRADES) {
        SelectUpgrade();
    } else {
        ReselectCurrentItem();
    }
}

MainMenuUiAircraftSliderItem& MainMenuUiAircraftSliderMenu::AddCard(const std::string& name) {
    // The template must carry a MainMenuUiAircraftSliderItem, as the result of the cast is used at
    // once. The list keeps the card, and the reference is good until the next rebuild.
    auto& card = *AddEntry().As<MainMenuUiAircraftSliderItem>();
    card.Object().SetName(name);
    // Its own start is too late for the scrolling at the end of this frame.
    card.Get<ui::Box>()->at.size.x = MainMenuUiScrollViewItem::EntryWidth();
    return card;
}

void MainMenuUiAircraftSliderMenu::AddItemEntry(Ref<KS_Item> item) {
    MainMenuUiAircraftSliderItem& entry = AddCard(item->Object().Name());
    entry.SetShip(item);
    ShowNationAndTier(entry);
    ShowLabel(entry);

    const bool isHeld = _playerInventory->HaveItem(item->GetDBidx());
    // Set before SetIsBlocked, which chooses between the two lock marks by this flag. Weapons go
    // by the aircraft's upgrade level, everything else by the item's own level test.
    entry.IsAvailableByLevel = IsWeapon(*item) ? item->IsAvailableByShipUpgradeLevel() : item->IsAvailableByLevel();
    const bool isOwned = IsWeapon(*item) ? entry.IsAvailableByLevel : IsOwned(*item);
    // A cannon needs only the level, but a missile must be held too. One whose level is reached
    // but which is not held is therefore blocked and, unless it is new, shows the half lock.
    entry.SetIsBlocked(!isOwned || (item->_itemClass == ItemClass::SECONDARYWEAPON && !isHeld));
    entry.CheckNewItem();

    // Later redraws change only the icon's alpha, so it stays black.
    if (item->GetHidenEffect() && !isHeld) entry._icon->color = colors::kBlack;
    if (_sortCategory == ItemClass::SHIP && isOwned && menu::HasBeenInBattle()) {
        entry.canUpgrade->SetActive(item->CanUpgradeAnything());
    }
}

bool MainMenuUiAircraftSliderMenu::IsOwned(KS_Item& item) const {
    if (_playerInventory->IsAlwaysHave(item.GetDBidx())) return true;
    // Paints and upgrades are counted for the current aircraft, so the same paint can be owned on
    // one and locked on another.
    if (item.IsPaint()) return _playerInventory->GetCountItem(menu::PaintId(menu::CurrentShipId(), item)) > 0;
    if (item._itemClass == ItemClass::UPGRADES) {
        return _playerInventory->GetCountUpgrades(menu::CurrentShipId(), item.Object().Name()) > 0;
    }
    return _playerInventory->HaveItem(item.GetDBidx());
}

void MainMenuUiAircraftSliderMenu::ShowNationAndTier(MainMenuUiAircraftSliderItem& entry) const {
    const KS_Item& item = *entry.Ship();
    // An item with a subclass shows the subclass icon in place of a flag.
    const bool hasFlag = _sortCategory != ItemClass::UPGRADES && !item.subclass && !item.IsPaint();
    entry.SetNation(hasFlag ? _nationBehaviour->GetNation(item._nation) : nullptr);

    entry.TierImage->Object().SetActive(static_cast<bool>(item.subclass));
    if (item.subclass) entry.TierImage->sprite = item.subclass->icon;
    if (item.tier) ShowTierColor(entry, item.tier->color);
    // Applied last, so the machine gun's tier colour wins if an item has both.
    if (item.machineGunTier) ShowTierColor(entry, item.machineGunTier->color);
}

void MainMenuUiAircraftSliderMenu::ShowLabel(MainMenuUiAircraftSliderItem& entry) const {
    const KS_Item& item = *entry.Ship();
    if (_sortCategory == ItemClass::UPGRADES) {
        entry.ShowUpgradeLevel();
    } else if (IsWeapon(item)) {
        const int level = item.GetReqUpgradeLevel();
        entry.Level->SetText(level >= 1 ? text::Translate("helicopter_selector/upgradelevel", level) : "");
    } else {
        entry.Level->SetText(item.IsPaint() ? "" : menu::RequiredLevelLabel(item));
    }
}

// The one that has just been raised, or else the first that can still be raised, or else the last.
void MainMenuUiAircraftSliderMenu::SelectUpgrade() {
    Ref<MainMenuUiAircraftSliderItem> chosen;
    for (const auto& entry : _scrollViewItems) {
        // Assigned before the test, so a loop that runs out leaves the last card chosen, also when
        // the wanted name is not in the list. Without a name, cards at maximum, 1 and 0 give the
        // second one.
        chosen = entry.As<MainMenuUiAircraftSliderItem>();
        const bool isWanted = justUpgradedName.empty() ? chosen->UpgradeLevel() < UpgradeManager::MaxUpgradeCount
                                                       : chosen->Ship()->Object().Name() == justUpgradedName;
        if (isWanted) break;
    }
    if (chosen) chosen->Select();
}

void MainMenuUiAircraftSliderMenu::ReselectCurrentItem() {
    // The item outlives the rebuild but its card does not, so the new card is searched for. An
    // item of another category has none, and nothing is selected.
    const Ref<MainMenuUiScrollViewItem> entry = currentItem ? GetScrollViewWithItem(currentItem) : nullptr;
    if (!entry) return;
    SelectScrollViewitem(entry, currentItem);
    ShipSpecialManager::Instance->FocusScrollRectOnElement(_scrollViewItems.IndexOf(entry));
}

void MainMenuUiAircraftSliderMenu::ListHangarSlots() {
    const int unlocked = _playerInventory->GetUnlockedHangarSlotsCount();
    Ref<MainMenuUiAircraftSliderItem> chosen;
    // With 3 slots unlocked, slots 0 to 2 show an aircraft or an empty place, slot 3 shows its
    // price, and the loop ends, so one slot at most is on offer.
    for (int slot = 0; slot < PlayerInventory::MAX_HANGER_SLOT_COUNT; ++slot) {
        MainMenuUiAircraftSliderItem& entry = AddCard(fmt::format("Slot{}", slot + 1));
        entry.virtualSlotItem = true;
        const Ref<KS_Item> aircraft = _playerInventory->ShipInHangarSlot(slot);
        if (aircraft) ShowAircraftInSlot(entry, aircraft);
        // The equipped aircraft, or the first one when that stands in no slot.
        if (aircraft && (!chosen || aircraft == _lodoutData->ShipItem)) chosen = entry;

        // Before the first battle only the first slot is listed. The test comes after the aircraft
        // is filled in, so that card can still be selected.
        if (!menu::HasBeenInBattle()) break;
        if (slot >= unlocked) {
            // The prices are indexed by slot number, so the list needs entries for the unlocked
            // slots too.
            entry.SetAsUnlockableHangarSlot(hangarSlotPrices[slot]);
            break;
        }
        if (!aircraft) entry.SetAsEmptyHangarSlot();
    }
    if (chosen) chosen->Select();
}

void MainMenuUiAircraftSliderMenu::ShowAircraftInSlot(MainMenuUiAircraftSliderItem& entry,
                                                      Ref<KS_Item> aircraft) const {
    entry.SetShip(aircraft);
    entry.SetNation(_nationBehaviour->GetNation(aircraft->_nation));
    entry.Level->SetText(menu::RequiredLevelLabel(*aircraft));
    entry.canUpgrade->SetActive(aircraft->CanUpgradeAnything() && menu::HasBeenInBattle());
}

}  // namespace vantorra
