/*
 * Decides about ten times a second what the main screen offers for the selected item, and leads
 * its buttons to the other screens. Refresh picks a method by the slider's category; that method
 * sets the texts it needs and returns at most one of four groups, which Refresh shows while hiding
 * the others. The selection and the inventory are read anew each time, so no event has to announce
 * a change. The row of hangar slots is the exception: it is rebuilt only when cachedItemDBidx
 * differs from the selected item, so code that changes a slot must drop that id.
 */
#include "menu/screens/main_panel.h"

#include "core/helpers/extension_methods.h"
#include "core/options/settings.h"
#include "core/vexmar_state_machine.h"
#include "menu/menu_support.h"
#include "menu/messages/message_box.h"
#include "menu/player_info/player_info_screen.h"
#include "menu/screens/menu_state.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/item_selector.h"
#include "menu/widgets/ui_button.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "services/social/social_network_share.h"

namespace vantorra {
namespace {

// Russian for an exceeded limit of waiting for actions; the text below says that the battle ends
// automatically because the player did nothing.
constexpr const char* kIdleHeader = "Превышен лимит ожидания действий";
constexpr const char* kIdleText =
    "Вы автоматически завершаете бой из-за отсутствия каких-либо действий с вашей стороны";

// Expects the element to have the children Flag, Image, Text and Level. An aircraft without a
// known nation hides its flag, and the old sprite is then left as it was.
void ShowAircraftOn(SceneObject& element, const KS_Item& aircraft) {
    const Nation* nation = MainMenuUiAircraftSliderMenu::Instance->GetNationBehaviour()->GetNation(aircraft._nation);
    const Ref<SceneObject> flag = element.FindChild("Flag");
    flag->SetActive(nation != nullptr && aircraft._nation != NationType::NONE);
    if (nation != nullptr) flag->Get<ui::Image>()->sprite = nation->NationIco;

    element.FindChild("Image")->Get<ui::Image>()->sprite = aircraft._icon;
    element.FindChild("Text")->Get<ui::Text>()->SetText(aircraft._displayName);
    element.FindChild("Level")->Get<ui::Text>()->SetText(menu::RequiredLevelLabel(aircraft));
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiMainPanelBehaviour);

void MainMenuUiMainPanelBehaviour::Describe(Type<MainMenuUiMainPanelBehaviour>& type) {
    type.Base<MainMenuUiPanelBase>();
    DESCRIBE_FIELDS(_playerPanel, haveItemGroup, notHaveItemGroup, unlockByHelicopterUpgradeLevel,
                    removeFromHangarSlotGroup, assignToHangarSlotGroup, StatsPanel, CustomizePanel, PhotoModeButton);
    DESCRIBE_FIELDS(hangarSlotToAssignPrefab, transformToAssignNewUIelements, shipsButton, hangarButton,
                    assignToHangarSlotText, slotsOverlayHelper, slotsOverlayHelperSize);
    DESCRIBE_OPERATIONS(OnCallMultiplayerChoose, OnCallInventoryShop, OpenSettings, OpenDialyTasks, OpenAchievements,
                        OpenPlayerStatistics, OpenPanelLeagueInfo, OnButtonShare, ToogleCustomziePanel,
                        ToogleStatsPanel, DropCachedItemDBidx);
}

void MainMenuUiMainPanelBehaviour::OnCreate() {
    Instance = this;
    _playerInventory = Find<KestranePlayerInventory>();
    _uiStateBehaviour = Find<MainMenuUiState>();
    _stateMachine = Find<VexmarStateMachine>();
    _shopBehaviour = Find<MainMenuUiShopBehaviour>();
    _itemSelector = Get<MainMenuUiItemSelector>();
}

void MainMenuUiMainPanelBehaviour::OnStart() {
    if (!menu::HasBeenInBattle()) PhotoModeButton->Object().SetActive(false);
    // On arrival the panel is enabled before the state machine has heard of the new scene.
    CallLater(0, [this] { CheckStateMessages(); });
}

void MainMenuUiMainPanelBehaviour::OnCallMultiplayerChoose() {
    _uiStateBehaviour->Open(UserInterfaceState::Multiplayer);
}

void MainMenuUiMainPanelBehaviour::OnCallInventoryShop() {
    _uiStateBehaviour->Open(UserInterfaceState::Inventory);
}

void MainMenuUiMainPanelBehaviour::OpenSettings() {
    _uiStateBehaviour->Open(UserInterfaceState::Settings);
}

// Opens the same state as the achievements and the statistics, but chooses no page of the player
// panel itself.
void MainMenuUiMainPanelBehaviour::OpenDialyTasks() {
    _uiStateBehaviour->Open(UserInterfaceState::PlayerInfo);
}

void MainMenuUiMainPanelBehaviour::OpenAchievements() {
    _uiStateBehaviour->Open(UserInterfaceState::PlayerInfo);
    _playerPanel->OpenAchievements();
}

void MainMenuUiMainPanelBehaviour::OpenPlayerStatistics() {
    _uiStateBehaviour->Open(UserInterfaceState::PlayerInfo);
    _playerPanel->OpenStatistics();
}

void MainMenuUiMainPanelBehaviour::OpenPanelLeagueInfo() {
    _uiStateBehaviour->Open(UserInterfaceState::LeagueInfo);
}

void MainMenuUiMainPanelBehaviour::OnButtonShare() {
    SocialNetworkShare::GrabScreenshotAndShare("Title");
}

void MainMenuUiMainPanelBehaviour::Press(ui::Button& button) {
    // The button's object must carry a UiButton as well. Its click handler runs first, then the
    // listeners are raised, because no real pointer event does either here.
    button.Get<UiButton>()->OnPointerClick();
    button.onClick.Raise();
}

void MainMenuUiMainPanelBehaviour::CheckStateMessages() {
    if (!_stateMachine) return;
    // Both OnEnable and the delayed call from OnStart come here. Destroying the message after
    // showing it keeps the second call from opening the box again.
    const auto message = _stateMachine->HasMessageOnCurrentState(VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT);
    if (!message) return;
    Find<MainMenuUiMessageBox>()->ShowMessageBox(kIdleHeader, kIdleText, MainMenuUiMessageBoxType::Message, {}, {},
                                                 false);
    _stateMachine->DestroyMessage(message);
}

// A group that stays is left alone: hiding and showing it would start its animations again.
void MainMenuUiMainPanelBehaviour::Refresh() {
    // Without a selector on the same object there is nothing to judge, so the groups keep their
    // state.
    if (!_itemSelector) return;

    const Ref<SceneObject> offered = RefreshCategory(MainMenuUiAircraftSliderMenu::Instance->SortCategory());
    // When no group is offered, all four are hidden. haveItemGroup is missing from this list
    // because the methods below switch it themselves, and it may be visible beside a hangar slot
    // group.
    for (const auto& group :
         {unlockByHelicopterUpgradeLevel, notHaveItemGroup, removeFromHangarSlotGroup, assignToHangarSlotGroup}) {
        group->SetActive(group == offered);
    }
}

Ref<SceneObject> MainMenuUiMainPanelBehaviour::RefreshCategory(ItemClass category) {
    const Ref<KS_Item> item = _itemSelector->bbItem;
    switch (category) {
        case ItemClass::PRIMARYWEAPON:
            // A primary weapon counts as locked only if it is not held and CanNotBuySelectedItem
            // is set. A secondary weapon goes by the ship's upgrade level alone, so even a held
            // one can be locked.
            return RefreshWeapon(_itemSelector->HaveSelectedItem || !_itemSelector->CanNotBuySelectedItem,
                                 "UNLOCKS_AUTO_AT_UPGRADE_LEVEL");
        case ItemClass::SECONDARYWEAPON:
            return RefreshWeapon(item->IsAvailableByShipUpgradeLevel(), "UNLOCKS_AT_UPGRADE_LEVEL");
        case ItemClass::COLOR:
        case ItemClass::UPGRADES:
        case ItemClass::DECALS: return RefreshPaintOrUpgrade(category);
        // Passing false means that a ship already in a slot gets no offer in this category.
        // RefreshAircraft passes true and offers to remove it.
        case ItemClass::HANGAR: return item && item->_itemClass == ItemClass::SHIP ? OfferHangarSlot(false) : nullptr;
        default: return RefreshAircraft(category);
    }
}

// Three outcomes: a locked weapon shows the level it needs, an unlocked one that is not held shows
// notHaveItemGroup, and a held one shows only haveItemGroup. The level text is emptied once the
// weapon is unlocked, so that no old label remains.
Ref<SceneObject> MainMenuUiMainPanelBehaviour::RefreshWeapon(bool isUnlocked, const char* lockedTerm) {
    const bool isHeld = _itemSelector->HaveSelectedItem;
    haveItemGroup->SetActive(isUnlocked && isHeld);
    _shopBehaviour->HideRequairedLevel();
    _shopBehaviour->willUnlockOnHelicopterUpgradeLevel->SetText(
        isUnlocked ? "" : text::Translate(lockedTerm, _itemSelector->bbItem->GetReqUpgradeLevel()));

    if (!isUnlocked) return unlockByHelicopterUpgradeLevel;
    return isHeld ? nullptr : notHaveItemGroup;
}

Ref<SceneObject> MainMenuUiMainPanelBehaviour::RefreshPaintOrUpgrade(ItemClass category) {
    const Ref<KS_Item> aircraft = KS_LodoutData::instance->ShipItem;
    const Ref<KS_Item> item = _itemSelector->bbItem;
    const bool isUpgrade = category == ItemClass::UPGRADES;
    // Paint and upgrades belong to an aircraft, so neither group appears until the player has that
    // aircraft.
    bool showsGroups = _playerInventory->HaveItem(aircraft->GetDBidx());
    if (!showsGroups) _shopBehaviour->HideRequairedLevel();

    if (const Ref<UpgradeItem> upgrade = _itemSelector->UpgradeItem; isUpgrade && upgrade) {
        _shopBehaviour->upgradeChanceRate->SetText(
            text::Translate("IMPROVE_RATE", upgrade->CurrentUpgradeChance(aircraft->GetDBidx())));
        // An upgrade with no current step for this aircraft hides both groups, even if the
        // aircraft is owned.
        if (upgrade->GetCurrentUpgrade(aircraft->GetDBidx()) == nullptr) showsGroups = false;
    }

    // For upgrades the aircraft's hidden flag decides and the item is not touched; for paint the
    // item must be visible and available at the player's level.
    const bool isOnOffer =
        isUpgrade ? !aircraft->GetHidenEffect() : !item->GetHidenEffect() && item->IsAvailableByLevel();
    // CanNotBuySelectedItem splits the two groups, so they never show together: set, it allows
    // haveItemGroup; clear, it allows notHaveItemGroup if the item is on offer.
    haveItemGroup->SetActive(showsGroups && _itemSelector->CanNotBuySelectedItem);
    return showsGroups && !_itemSelector->CanNotBuySelectedItem && isOnOffer ? notHaveItemGroup : nullptr;
}

Ref<SceneObject> MainMenuUiMainPanelBehaviour::RefreshAircraft(ItemClass category) {
    const Ref<KS_Item> item = _itemSelector->bbItem;
    haveItemGroup->SetActive(_itemSelector->CanNotBuySelectedItem);
    // A held item leaves here, before the checks for buying. Only a ship goes on to the hangar
    // slots; other held items get no offer.
    if (_itemSelector->HaveSelectedItem) return category == ItemClass::SHIP && item ? OfferHangarSlot(true) : nullptr;

    const bool isOnOffer = !KS_LodoutData::instance->ShipItem->GetHidenEffect() && item->IsAvailableByLevel();
    return !_itemSelector->CanNotBuySelectedItem && isOnOffer ? notHaveItemGroup : nullptr;
}

Ref<SceneObject> MainMenuUiMainPanelBehaviour::OfferHangarSlot(bool mayRemove) {
    if (!_itemSelector->HaveSelectedItem) return {};

    // Filled by the inventory when the ship has a slot. It counts from zero, while the labels add
    // one.
    int slot = 0;
    if (!_playerInventory->IfShipAssignedForHangarSlot(_itemSelector->bbItem, slot)) {
        ShowAssignToSlotElement();
        return assignToHangarSlotGroup;
    }
    if (!mayRemove) return {};

    ShowRemoveFromHangarSlotElement(slot);
    return removeFromHangarSlotGroup;
}

void MainMenuUiMainPanelBehaviour::ShowAssignToSlotElement() {
    assignToHangarSlotGroup->SetActive(true);
    const Ref<KS_Item> item = _itemSelector->bbItem;
    // Refresh comes here again and again while the group is offered. Leaving early for the same
    // item spares the row from being rebuilt, which would replace its buttons several times a
    // second.
    if (item && !cachedItemDBidx.empty() && item->GetDBidx() == cachedItemDBidx) return;

    assignToHangarSlotText->SetText(item ? text::Translate("AssignToHangarSlot", item->_displayName) : "");
    ClearObjects(hangarSlotsToAssignUIElements);
    const int unlocked = _playerInventory->GetUnlockedHangarSlotsCount();
    // With 3 slots unlocked, and a maximum no lower than that, this builds slots 0 to 2, named
    // AssignSlot1 to AssignSlot3, and the overlay becomes three times slotsOverlayHelperSize wide.
    for (int slot = 0; slot < std::min(unlocked, PlayerInventory::MAX_HANGER_SLOT_COUNT); ++slot) {
        AddSlotElement(slot);
    }
    slotsOverlayHelper->at.size.x = static_cast<float>(unlocked) * slotsOverlayHelperSize;
    cachedItemDBidx = item ? item->GetDBidx() : "";
}

void MainMenuUiMainPanelBehaviour::AddSlotElement(int slot) {
    const Ref<SceneObject> element = Instantiate(hangarSlotToAssignPrefab, transformToAssignNewUIelements);
    hangarSlotsToAssignUIElements.Add(element);
    element->SetName(fmt::format("AssignSlot{}", slot + 1));
    element->SetActive(true);

    const Ref<KS_Item> aircraft = _playerInventory->ShipInHangarSlot(slot);
    // A taken slot shows its aircraft and an empty one its number, so these four parts and
    // SlotNumber are switched in opposite ways.
    for (const char* part : {"Flag", "Image", "Text", "Level"}) {
        element->FindChild(part)->SetActive(static_cast<bool>(aircraft));
    }
    if (aircraft) ShowAircraftOn(*element, *aircraft);
    const Ref<SceneObject> number = element->FindChild("SlotNumber");
    number->SetActive(!aircraft);
    number->Get<ui::Text>()->SetText(std::to_string(slot + 1));

    // The slot is captured by value, as the click comes long after the loop has moved on.
    SetOnClickListener(element->Get<ui::Button>(), [this, slot] { AssignToSlot(slot); });
}

// Puts the selected ship into the slot, then rebuilds the slider from the changed inventory and
// presses the hangar button for the player. Dropping the cached id makes the next offer rebuild
// the row, which would otherwise still show the old aircraft for the same item.
void MainMenuUiMainPanelBehaviour::AssignToSlot(int slot) {
    if (!_itemSelector->bbItem) return;
    _playerInventory->AssignShipToHangarSlot(slot, _itemSelector->bbItem);
    MainMenuUiAircraftSliderMenu::Instance->GenerateScrollView();
    Press(*hangarButton);
    DropCachedItemDBidx();
}

// Runs on every refresh while the ship sits in a slot, so the label and the button follow the
// current slot. Slot 0 is shown as 1, but the listener clears the slot by its index from zero.
void MainMenuUiMainPanelBehaviour::ShowRemoveFromHangarSlotElement(int assignedHangarSlot) {
    removeFromHangarSlotGroup->SetActive(true);
    removeFromHangarSlotGroup->FindChild("Text")->Get<ui::Text>()->SetText(
        text::Translate("RemoveFromHangarSlot", assignedHangarSlot + 1));
    SetOnClickListener(removeFromHangarSlotGroup->FindChild("RemoveButton")->Get<ui::Button>(),
                       [this, assignedHangarSlot] {
                           _playerInventory->ClearHangarSlot(assignedHangarSlot);
                           MainMenuUiAircraftSliderMenu::Instance->GenerateScrollView();
                           // The slot is empty now, so a row built earlier for this same ship must
                           // not be reused.
                           DropCachedItemDBidx();
                       });
}

}  // namespace vantorra
