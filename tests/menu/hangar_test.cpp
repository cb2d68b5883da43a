/*
 * Drives the hangar part of the menu and checks what the player sees there: the action offered for
 * an item, the pictures on cards and category buttons, the figures and the purchase banner. The
 * tests open the menu, switch the slider to a category, select an item and then read the widgets
 * through their singletons or by object name. Where a change needs frames to show, RunFor lets
 * time pass between the action and the check.
 */
#include "core/player_prefs_extended.h"
#include "menu/hangar/category_widget.h"
#include "menu/hangar/characteristics_panel.h"
#include "menu/screens/main_panel.h"
#include "menu/shop/buy_effect.h"
#include "menu/widgets/upgrade_counter.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

class HangarScreenTest : public MenuTest {
protected:
    // Reads the singleton at each call, so OpenMenu must have come first.
    static MainMenuUiMainPanelBehaviour& Panel() { return *MainMenuUiMainPanelBehaviour::Instance; }

    // The names of the groups that are on show for the selected item.
    static std::string Offered() {
        // The names are joined in list order with no separator. Nothing on show gives an empty
        // string, and two groups on show at once would give something like "ForSaleInSlot", which
        // matches no row below.
        std::string names;
        for (const auto& group : {Panel().notHaveItemGroup, Panel().unlockByHelicopterUpgradeLevel,
                                  Panel().assignToHangarSlotGroup, Panel().removeFromHangarSlotGroup}) {
            if (group->IsActive()) names += group->Name();
        }
        return names;
    }
};

TEST_F(HangarScreenTest, EachItemOffersItsNextStep) {
    OpenMenu(0, 0, 100);
    const auto aircraft = Items(ItemClass::SHIP);
    // Owned but put in no slot, which is why the first row expects "ChooseSlot".
    Give(aircraft[2]);

    using Menu = MainMenuUiAircraftSliderMenu;
    struct Case {
        // A pointer to member lets each row name its own category; it is called on the slider
        // before the item is selected.
        void (Menu::*list)();
        Ref<KS_Item> item;
        const char* offered;
    };
    // The rows share one menu, so their order counts. The same decal stands twice: after
    // aircraft[1], which is still for sale, it offers nothing, and after aircraft[0], which sits
    // in a slot, it can be bought.
    for (const Case& row : {
             Case{&Menu::SortCategoryToShips, aircraft[2], "ChooseSlot"},
             Case{&Menu::SortCategoryToShips, aircraft.back(), ""},
             Case{&Menu::SortCategoryToShips, aircraft[1], "ForSale"},
             Case{&Menu::SortCategoryDecals, Items(ItemClass::DECALS)[1], ""},
             Case{&Menu::SortCategoryToShips, aircraft[0], "InSlot"},
             Case{&Menu::SortCategoryDecals, Items(ItemClass::DECALS)[1], "ForSale"},
             Case{&Menu::SortCategoryToCannons, Items(ItemClass::PRIMARYWEAPON)[1], "UnlocksLater"},
             Case{&Menu::SortCategoryToMissiles, Items(ItemClass::SECONDARYWEAPON)[0], ""},
             Case{&Menu::SortCategoryToMissiles, Items(ItemClass::SECONDARYWEAPON)[3], "UnlocksLater"},
         }) {
        (Slider().*row.list)();
        Select(row.item);
        // The id in the message tells which row failed, except for the decal that occurs twice.
        EXPECT_EQ(Offered(), row.offered) << row.item->GetDBidx();
    }
}

// A card may be given its item again; a decal's picture must not keep what a camouflage did to it.
TEST_F(HangarScreenTest, PaintCardsSizeAndTurnTheirPicture) {
    OpenMenu();
    Slider().SortCatogoryToColor();
    // Kept as a number, because Card(0) is a different card once the category changes. A
    // camouflage picture is drawn at 1 / 1.8, about 0.556 of its full size.
    const float shrunk = Card(0)._icon->Object().LocalScale().x;
    EXPECT_NEAR(shrunk, 1 / 1.8F, 1e-4F);

    Slider().SortCategoryDecals();
    MainMenuUiAircraftSliderItem& decal = Card(0);
    // Puts the camouflage's scale on the decal by hand. Handing the card the item it already holds
    // must then bring the scale back to one, so SetShip may not skip an unchanged item.
    decal._icon->Object().SetLocalScale(Vec3(shrunk));
    decal.SetShip(decal.Ship());
    // 315 degrees is an eighth of a turn backwards. The angle gets a tolerance, while the scale
    // must be exactly one.
    EXPECT_NEAR(decal._icon->Object().LocalEuler().z, 315, 1e-2F);
    EXPECT_EQ(decal._icon->Object().LocalScale(), math::kOne);
}

// Cards and category buttons show each item's own icon, an aircraft's too whatever camouflage it wears; the buttons
// of paint say "NONE" for no paint beside the icon, and neither covers the other.
TEST_F(HangarScreenTest, CardsAndButtonsShowTheItemsOwnIcon) {
    OpenMenu();
    const auto aircraft = Items(ItemClass::SHIP);
    const auto paints = Items(ItemClass::COLOR);
    Give(aircraft[1]);
    // Slots count from 0, so this fills the second one; aircraft[0] is in the first from the
    // start.
    Inventory().AssignShipToHangarSlot(1, aircraft[1]);
    // Paint is owned per aircraft, under an id made from both, so each of the two needs its own
    // copy.
    for (const Ref<KS_Item>& ship : {aircraft[0], aircraft[1]}) {
        Inventory().AddPlayerItem(menu::PaintId(ship->GetDBidx(), *paints[2]), 1, true);
    }
    // Aircraft[1] gets its paint through the saved preference, while aircraft[0] gets it by the
    // selection below. With both painted, an icon taken from the paint instead of the aircraft
    // would be noticed.
    PlayerPrefsExtended::SetString("savecamo_" + aircraft[1]->GetDBidx(), paints[2]->GetDBidx());
    Slider().SortCatogoryToColor();
    Select(paints[2]);

    Slider().SortCategoryToHangar();
    RunFor(0.2F);
    EXPECT_EQ(Card(0)._icon->sprite.Name(), aircraft[0]->_icon.Name());
    EXPECT_EQ(Card(1)._icon->sprite.Name(), aircraft[1]->_icon.Name());
    const auto button = [](const char* name) { return FindObject(name)->Get<MainMenuUiCustomizeCategoryWidget>(); };
    EXPECT_EQ(button("AircraftButton")->_icon->sprite.Name(), aircraft[0]->_icon.Name());
    const SceneObject& slots = *FindObject("HangarButton")->FindChild("Slots");
    // Child(1) is read next, so a missing second slot has to stop the test here.
    ASSERT_GE(slots.ChildCount(), 2);
    EXPECT_EQ(slots.Child(1)->Get<ui::Image>()->sprite.Name(), aircraft[1]->_icon.Name());
    EXPECT_EQ(button("CamouflageButton")->_icon->sprite.Name(), paints[2]->GetIcon().Name());
    // With a real paint chosen the caption stays empty; the word appears only for paints[0],
    // further down.
    EXPECT_EQ(Slider().camoText->GetText(), "");
    Slider().SortCategoryToShips();
    // The card is looked up by its item, so the check doesn't depend on the order of the list.
    EXPECT_EQ(Slider().GetScrollViewWithItem(aircraft[1]).As<MainMenuUiAircraftSliderItem>()->_icon->sprite.Name(),
              aircraft[1]->_icon.Name());

    Slider().SortCatogoryToColor();
    // The first entry of the colours stands for no paint, yet it is an item with an icon of its
    // own.
    Select(paints[0]);
    RunFor(0.2F);
    for (const char* name : {"CamouflageButton", "DecalsButton"}) {
        const MainMenuUiCustomizeCategoryWidget& paint = *button(name);
        // The captions belong to the slider and not to the buttons, so the button's category
        // decides which one is its own.
        const Ref<ui::Text> caption = paint._itemCategory == ItemClass::COLOR ? Slider().camoText : Slider().decalsText;
        EXPECT_EQ(caption->GetText(), text::Translate("NONE")) << name;
        EXPECT_EQ(paint._icon->sprite.Name(), paint.CurrentItem()->GetIcon().Name()) << name;
        EXPECT_TRUE(paint._icon->Object().IsActive()) << name;
        const Rect icon = paint._icon->Get<ui::Box>()->ScreenRect();
        const Rect word = caption->Get<ui::Box>()->ScreenRect();
        // A word without width would let the next check pass without proving anything.
        EXPECT_GT(word.width, 0) << name;
        // The picture is taken as a square as high as the box, in the middle of its width, so its
        // right edge is x + (width + height) / 2. A box at 10, 100 wide and 40 high, ends its icon
        // at 80, and the word may begin there.
        EXPECT_LE(icon.x + (icon.width + icon.height) / 2, word.x) << name << ": the icon is drawn centred in its box";
    }
}

TEST_F(HangarScreenTest, AnAircraftThatLeavesItsSlotCanBeGivenAnother) {
    OpenMenu();
    Slider().SortCategoryToShips();
    RunFor(0.2F);
    Panel().removeFromHangarSlotGroup->FindChild("RemoveButton")->Get<ui::Button>()->onClick.Raise();
    RunFor(0.2F);
    // The aircraft just removed was the only one in the hangar.
    EXPECT_EQ(Inventory().GetHowManyShipsInHangar(), 0);

    // The buttons are named from 1 and the slots are counted from 0, so AssignSlot2 fills slot 1.
    // Assigning also takes the slider on to the hangar list.
    FindObject("AssignSlot2")->Get<ui::Button>()->onClick.Raise();
    EXPECT_EQ(Inventory().ShipInHangarSlot(1), Items(ItemClass::SHIP)[0]);
    EXPECT_EQ(Slider().SortCategory(), ItemClass::HANGAR);
}

TEST_F(HangarScreenTest, OnlyTheFigureThatTheSelectedUpgradeImprovesLooksAhead) {
    OpenMenu();
    Slider().SortCategoryUpgrades();
    RunFor(0.4F);

    const auto& figures = *MainMenuUiAircraftCharacteristics::Instance;
    // Nothing is selected by hand: the check relies on the upgrade that the category picks itself,
    // which improves armour and leaves speed alone.
    EXPECT_TRUE(figures.ArmorCounter->arrowImage->Object().IsActive());
    EXPECT_FALSE(figures.SpeedCounter->arrowImage->Object().IsActive());
    EXPECT_TRUE(figures.radarRange->Object().IsActive());
}

// Some names stand as they are in every language: the paint in the figures, by its own name, and a secret aircraft.
TEST_F(HangarScreenTest, FixedNamesStandInEveryLanguage) {
    // Set before the menu opens, so that its texts are made in this language from the start.
    text::SetCurrentLanguage("Russian");
    OpenMenu(0, 0, 0);
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        if (item->GetDBidx() == "item_squall") {
            EXPECT_EQ(item->GetDisplayName(), "TOP SECRET");
        }
        if (item->GetDBidx() != "item_camo_2") continue;
        Give(item);
        Equip(item);
    }
    // Has the figures read the aircraft again now that the paint is equipped.
    MainMenuUiAircraftCharacteristics::Instance->OnShipChanged();
    RunFor(0.2F);
    EXPECT_EQ(MainMenuUiAircraftCharacteristics::Instance->Camo->GetText(), "Desert");
}

TEST_F(HangarScreenTest, TheBannerTellsHowItWentAndHidesItself) {
    OpenMenu();
    const MainMenuUiBuyEffect& banner = *Shop()._buyEffect;
    Shop().ShowCompletedBuy(Items(ItemClass::SHIP)[1]);
    EXPECT_EQ(banner.actionName->GetText(), text::Translate("UNLOCKED"));
    // Comes while the first banner is still up, so the new text has to replace the old one at
    // once.
    Shop().ShowFailedUpgrade(Items(ItemClass::UPGRADES)[0]);
    EXPECT_EQ(banner.actionName->GetText(), text::Translate("IMPROVE_FAILED"));

    // No time has passed since the second message, so the banner has 2.1 seconds from there to
    // hide itself.
    RunFor(2.1F);
    EXPECT_FALSE(banner.Object().IsActive());
}

}  // namespace
}  // namespace vantorra
