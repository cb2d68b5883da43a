#include "core/player_prefs_extended.h"
#include "menu/hangar/category_widget.h"
#include "menu/hangar/characteristics_panel.h"
#include "menu/screens/main_panel.h"
#include "menu/shop/buy_effect.h"
#include "menu/widgets/upgrade_counter.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

class HangarScreenTest : public MenuTest {
protected:
    static MainMenuUiMainPanelBehaviour& Panel() { return *MainMenuUiMainPanelBehaviour::Instance; }

    // The names of the groups that are on show for the selected item.
    static std::string Offered() {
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
    Give(aircraft[2]);

    using Menu = MainMenuUiAircraftSliderMenu;
    struct Case {
        void (Menu::*list)();
        Ref<KS_Item> item;
        const char* offered;
    };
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
        EXPECT_EQ(Offered(), row.offered) << row.item->GetDBidx();
    }
}

// A card may be given its item again; a decal's picture must not keep what a camouflage did to it.
TEST_F(HangarScreenTest, PaintCardsSizeAndTurnTheirPicture) {
    OpenMenu();
    Slider().SortCatogoryToColor();
    const float shrunk = Card(0)._icon->Object().LocalScale().x;
    EXPECT_NEAR(shrunk, 1 / 1.8F, 1e-4F);

    Slider().SortCategoryDecals();
    MainMenuUiAircraftSliderItem& decal = Card(0);
    decal._icon->Object().SetLocalScale(Vec3(shrunk));
    decal.SetShip(decal.Ship());
    EXPECT_NEAR(decal._icon->Object().LocalEuler().z, 315, 1e-2F);
    EXPECT_EQ(decal._icon->Object().LocalScale(), math::kOne);
}

// The hangar shows each aircraft in the camouflage that it wears and the player owns for it, and says "NONE" for no
// paint in place of a picture.
TEST_F(HangarScreenTest, TheHangarShowsEachAircraftInItsCamouflage) {
    OpenMenu();
    const auto aircraft = Items(ItemClass::SHIP);
    const auto paints = Items(ItemClass::COLOR);
    const auto buy = [](Ref<KS_Item> ship, Ref<KS_Item> paint) {
        Inventory().AddPlayerItem(menu::PaintId(ship->GetDBidx(), *paint), 1, true);
    };
    const auto remember = [](Ref<KS_Item> ship, Ref<KS_Item> paint) {
        PlayerPrefsExtended::SetString("savecamo_" + ship->GetDBidx(), paint->GetDBidx());
    };
    Give(aircraft[1]);
    Inventory().AssignShipToHangarSlot(1, aircraft[1]);
    buy(aircraft[0], paints[2]);
    buy(aircraft[1], paints[3]);
    remember(aircraft[1], paints[3]);
    Slider().SortCatogoryToColor();
    Select(paints[2]);

    Slider().SortCategoryToHangar();
    RunFor(0.2F);
    const std::string picture = aircraft[0]->_icon.Name();
    EXPECT_EQ(Card(0)._icon->sprite.Name(), picture + "/" + paints[2]->Object().Name());
    const std::string secondPainted = aircraft[1]->_icon.Name() + "/" + paints[3]->Object().Name();
    EXPECT_EQ(Card(1)._icon->sprite.Name(), secondPainted);
    const auto button = [](const char* name) { return FindObject(name)->Get<MainMenuUiCustomizeCategoryWidget>(); };
    EXPECT_EQ(button("AircraftButton")->_icon->sprite.Name(), Card(0)._icon->sprite.Name());
    EXPECT_TRUE(button("CamouflageButton")->_icon->Object().IsActive());
    EXPECT_EQ(Slider().camoText->GetText(), "");
    EXPECT_FALSE(button("DecalsButton")->_icon->Object().IsActive());
    EXPECT_EQ(Slider().decalsText->GetText(), text::Translate("NONE"));
    Slider().SortCategoryToShips();
    const auto cardOf = [](Ref<KS_Item> item) {
        return Slider().GetScrollViewWithItem(item).As<MainMenuUiAircraftSliderItem>();
    };
    EXPECT_EQ(cardOf(aircraft[1])->_icon->sprite.Name(), secondPainted) << "an aircraft of one's own";
    EXPECT_EQ(cardOf(aircraft[2])->_icon->sprite, aircraft[2]->_icon) << "one for sale";

    // A camouflage only tried on, and one remembered that was bought for another aircraft, are not the player's.
    buy(aircraft[0], paints[4]);
    remember(aircraft[1], paints[4]);
    Slider().SortCatogoryToColor();
    Select(paints[5]);
    Slider().SortCategoryToHangar();
    ASSERT_TRUE(ui::Sprite::Find(picture + "/" + paints[5]->Object().Name()));
    ASSERT_TRUE(ui::Sprite::Find(aircraft[1]->_icon.Name() + "/" + paints[4]->Object().Name()));
    EXPECT_EQ(Card(0)._icon->sprite.Name(), picture) << "tried on";
    EXPECT_EQ(button("AircraftButton")->_icon->sprite.Name(), picture) << "tried on";
    EXPECT_EQ(Card(1)._icon->sprite.Name(), aircraft[1]->_icon.Name()) << "remembered";

    Slider().SortCatogoryToColor();
    Select(paints[0]);
    Slider().SortCategoryToHangar();
    EXPECT_EQ(Card(0)._icon->sprite.Name(), picture) << "no paint is the factory's";
}

using AircraftPictureTest = SceneTest;

// A scene without a loadout, such as a battle, has no paint to show.
TEST_F(AircraftPictureTest, IsThePlainIconWithoutALoadout) {
    Open("Aircraft: {KS_Item: {_dBidx: item_wren, _itemClass: SHIP, _icon: icons/aircraft/wren}}");
    ASSERT_FALSE(KS_LodoutData::instance);
    EXPECT_EQ(menu::AircraftPicture(*Find<KS_Item>()).Name(), "icons/aircraft/wren");
}

TEST_F(HangarScreenTest, AnAircraftThatLeavesItsSlotCanBeGivenAnother) {
    OpenMenu();
    Slider().SortCategoryToShips();
    RunFor(0.2F);
    Panel().removeFromHangarSlotGroup->FindChild("RemoveButton")->Get<ui::Button>()->onClick.Raise();
    RunFor(0.2F);
    EXPECT_EQ(Inventory().GetHowManyShipsInHangar(), 0);

    FindObject("AssignSlot2")->Get<ui::Button>()->onClick.Raise();
    EXPECT_EQ(Inventory().ShipInHangarSlot(1), Items(ItemClass::SHIP)[0]);
    EXPECT_EQ(Slider().SortCategory(), ItemClass::HANGAR);
}

TEST_F(HangarScreenTest, OnlyTheFigureThatTheSelectedUpgradeImprovesLooksAhead) {
    OpenMenu();
    Slider().SortCategoryUpgrades();
    RunFor(0.4F);

    const auto& figures = *MainMenuUiAircraftCharacteristics::Instance;
    EXPECT_TRUE(figures.ArmorCounter->arrowImage->Object().IsActive());
    EXPECT_FALSE(figures.SpeedCounter->arrowImage->Object().IsActive());
    EXPECT_TRUE(figures.radarRange->Object().IsActive());
}

// Some names stand as they are in every language: the paint in the figures, by its own name, and a secret aircraft.
TEST_F(HangarScreenTest, FixedNamesStandInEveryLanguage) {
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
    MainMenuUiAircraftCharacteristics::Instance->OnShipChanged();
    RunFor(0.2F);
    EXPECT_EQ(MainMenuUiAircraftCharacteristics::Instance->Camo->GetText(), "Desert");
}

TEST_F(HangarScreenTest, TheBannerTellsHowItWentAndHidesItself) {
    OpenMenu();
    const MainMenuUiBuyEffect& banner = *Shop()._buyEffect;
    Shop().ShowCompletedBuy(Items(ItemClass::SHIP)[1]);
    EXPECT_EQ(banner.actionName->GetText(), text::Translate("UNLOCKED"));
    Shop().ShowFailedUpgrade(Items(ItemClass::UPGRADES)[0]);
    EXPECT_EQ(banner.actionName->GetText(), text::Translate("IMPROVE_FAILED"));

    RunFor(2.1F);
    EXPECT_FALSE(banner.Object().IsActive());
}

}  // namespace
}  // namespace vantorra
