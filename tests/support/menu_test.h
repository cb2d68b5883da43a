/*
 * Opens the main menu on a prepared profile and gives tests short ways to reach its singletons,
 * catalogue items and cards. OpenMenu comes first: the accessors dereference instances that the
 * open scene provides. Calls that act on the menu, such as Select, also run frames so that the
 * menu can follow.
 */
#pragma once

#include "menu/menu_support.h"
#include "menu/messages/message_box.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/slider_item.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/offers/special_deal.h"
#include "profile/player_inventory.h"
#include "support/scene_test.h"

namespace vantorra {

// The shipped main menu, for a pilot who has flown before.
class MenuTest : public SceneTest {
protected:
    static constexpr int kTopExperience = 10'000'000;

    void OpenMenu(int soft = 0, int hard = 0, int experience = kTopExperience) {
        // The profile goes into the store before the scene opens, so whatever the menu reads while
        // starting is already there. Set later, these values could miss that first read.
        store::SetInt("TrainingCompleted", 99);
        store::SetInt("BattlesPVPLoaded", 1);
        store::SetText("LastRewardTime", "2999-01-01");
        store::SetInt("Currency.SOFT", soft);
        store::SetInt("Currency.HARD", hard);
        store::SetInt("Currency.EXPIRIENCE", experience);
        OpenShipped("Zizeri");
        // The instance is reached once the scene is open, and the value is in place before the
        // half second of frames that follows.
        ShipSpecialManager::Instance->awakeStartShance = -1;
        RunFor(0.5F);
    }

    static MainMenuUiAircraftSliderMenu& Slider() { return *MainMenuUiAircraftSliderMenu::Instance; }
    static MainMenuUiShopBehaviour& Shop() { return *MainMenuUiShopBehaviour::Instance; }
    static KS_Customizer& Customizer() { return *KS_Customizer::instance; }
    static PlayerInventory& Inventory() { return *PlayerInventory::Instance; }
    static int Amount(CurrencyType currency) { return CurrencyBehaviour::Instance->Amount(currency); }
    static UserInterfaceState State() { return MainMenuUiBehaviour::Instance->UiStageBehavoir()->UiState(); }

    // The catalogue's items of one class, the standard one first.
    static List<Ref<KS_Item>> Items(ItemClass itemClass) {
        List<Ref<KS_Item>> items = KS_LodoutData::instance->Definitions();
        // Drops the items of other classes and keeps the catalogue's order, so index 0 is the
        // class's first definition.
        items.RemoveIf([itemClass](Ref<KS_Item> item) { return item->_itemClass != itemClass; });
        return items;
    }
    static void Give(Ref<KS_Item> item) { Inventory().AddPlayerItem(item->GetDBidx(), 1, true); }
    static void Equip(Ref<KS_Item> item) { Customizer().UseItemByDBX(item->GetDBidx(), "", false, false, true); }

    // The index counts cards as the slider holds them now; Select looks the card up by its item
    // instead and needs no position.
    static MainMenuUiAircraftSliderItem& Card(int index) {
        return *Slider()._scrollViewItems[index].As<MainMenuUiAircraftSliderItem>();
    }
    void Select(Ref<KS_Item> item) {
        Slider().GetScrollViewWithItem(item).As<MainMenuUiAircraftSliderItem>()->Select();
        RunFor(0.2F);
    }
    // The step comes first so that a message box asked for just before has a frame in which to
    // appear; Find is dereferenced unchecked, so a box must be open by then.
    void Accept() {
        Step();
        Find<MainMenuUiMessageBoxWindow>()->OnCallOkay();
    }
};

}  // namespace vantorra
