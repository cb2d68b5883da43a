/*
 * Drives the hangar menu through the fixture's helpers and checks which item of each class ends up
 * equipped. Equipping, previewing, buying and choosing the best all change the same selection,
 * which the tests read back through EquippedItem. Checks that come before a battle return false
 * first, and Accept then lets the menu put things right.
 */
#include "support/menu_test.h"

#include "menu/hangar/fuel_panel.h"
#include "menu/hangar/lodout_camera.h"
#include "profile/items/item_ids.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"

namespace vantorra {
namespace {

using CustomizerTest = MenuTest;

TEST_F(CustomizerTest, EachOwnedAircraftKeepsItsOwnPaintAndTheLastOneIsBackAfterALoad) {
    OpenMenu();
    const auto aircraft = Items(ItemClass::SHIP);
    const Ref<KS_Item> decal = Items(ItemClass::DECALS)[1];
    Give(aircraft[1]);
    Inventory().AssignShipToHangarSlot(1, aircraft[1]);
    Equip(aircraft[1]);
    Equip(decal);

    // The decal was put on aircraft[1], so changing the aircraft must bring up the other one's own
    // decal, and changing back must restore the first.
    Equip(aircraft[0]);
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS)->GetDBidx(), "decal_default");
    Equip(aircraft[1]);
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS), decal);

    // An aircraft that is only looked at gets the standard equipment and is not remembered.
    Equip(aircraft[2]);
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS)->GetDBidx(), "decal_default");
    scenes::Load("Zizeri");
    // Equipment is read only after the newly loaded scene has had time to run.
    RunFor(0.5F);
    EXPECT_EQ(menu::EquippedItem(ItemClass::SHIP), aircraft[1]);
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS), decal);
}

TEST_F(CustomizerTest, PreviewsLeaveNothingEquipped) {
    OpenMenu();
    const auto decals = Items(ItemClass::DECALS);
    const auto missiles = Items(ItemClass::SECONDARYWEAPON);
    Customizer().PreviewItem(decals[1]->GetDBidx(), "");
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS), decals[1]);
    KS_LodoutCamera::instance->SetCustomizeRotateMode(false);
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS), decals[0]);

    Customizer().PreviewItem(missiles[1]->GetDBidx(), "");
    // A second preview must not take the first for the equipped item: ending the previews goes
    // back to missiles[0], not to missiles[1].
    Customizer().PreviewItem(missiles[2]->GetDBidx(), "");
    KS_LodoutCamera::instance->SetCustomizeRotateMode(false);
    EXPECT_EQ(menu::EquippedItem(ItemClass::SECONDARYWEAPON), missiles[0]);
}

TEST_F(CustomizerTest, ABattleIsRefusedUntilWhatIsNotOwnedHasBeenReplaced) {
    OpenMenu();
    Equip(Items(ItemClass::DECALS)[1]);
    Equip(Items(ItemClass::PRIMARYWEAPON).back());
    EXPECT_FALSE(Customizer().CheckPlayerInventory());
    Accept();
    EXPECT_EQ(menu::EquippedItem(ItemClass::DECALS)->GetDBidx(), "decal_default");
    EXPECT_EQ(State(), UserInterfaceState::PlayGame);

    // Owning all that is equipped is not enough, as an empty first hangar slot also refuses the
    // battle.
    Inventory().ClearHangarSlot(0);
    EXPECT_FALSE(Customizer().CheckPlayerInventory());
}

TEST_F(CustomizerTest, TheBestMissileIsOfTheHighestTierButNeverAnotherAircraftsOwn) {
    OpenMenu();
    const auto missiles = Items(ItemClass::SECONDARYWEAPON);
    for (const Ref<KS_Item>& upgrade : Items(ItemClass::UPGRADES)) {
        Inventory().GetCountUpgrades(menu::CurrentShipId(), upgrade->Object().Name());
        // Missiles can demand upgrade steps, so every upgrade is raised to keep those demands from
        // deciding the choice.
        Inventory().AddItem(item_ids::Upgrade(menu::CurrentShipId(), upgrade->Object().Name()), 4);
    }
    const Ref<KS_Item> best = missiles.back();
    best->uniqueItem = true;
    // With this list empty, a unique missile is passed over even though it is owned, and
    // missiles[2] wins. Naming it in the list is all that changes before the second choice.
    KS_LodoutData::instance->GetShip()->Get<Ship>()->SecondaryUniqueUpgrades = {};
    Give(best);
    Give(missiles[2]);
    Customizer().ChangeToBestEquipment();
    EXPECT_EQ(menu::EquippedItem(ItemClass::SECONDARYWEAPON), missiles[2]);

    KS_LodoutData::instance->GetShip()->Get<Ship>()->SecondaryUniqueUpgrades = {best};
    Customizer().ChangeToBestEquipment();
    EXPECT_EQ(menu::EquippedItem(ItemClass::SECONDARYWEAPON), best);
}

TEST_F(CustomizerTest, AnEmptyTankIsFilledOnRequest) {
    OpenMenu();
    const Ref<AircraftFuelBehaviour> fuel = Find<MainMenuUiAircraftFuel>()->FuelBehaviour();
    fuel->SetCurrentFuel(10);
    // The panel shows the new amount only after a frame has run.
    Step();
    EXPECT_TRUE(Find<MainMenuUiAircraftFuel>()->FuelRectTransform->IsActive());
    EXPECT_FALSE(Customizer().CheckPlayerAircraft());
    Accept();
    Step();
    EXPECT_TRUE(Customizer().CheckPlayerAircraft());
}

TEST_F(CustomizerTest, WhatTheOlderStoreSoldIsEquippedOnceItHasBeenReadBack) {
    OpenMenu();
    const Ref<KS_Item> missile = Items(ItemClass::SECONDARYWEAPON)[1];
    Customizer().ItemBuy(missile->GetDBidx(), 0, 0, 1);
    EXPECT_NE(menu::EquippedItem(ItemClass::SECONDARYWEAPON), missile);

    // The purchase only notes the item's id. This call equips the item and clears the note, so it
    // is not equipped a second time.
    Customizer().OnItemParsed();
    EXPECT_EQ(menu::EquippedItem(ItemClass::SECONDARYWEAPON), missile);
    EXPECT_TRUE(Customizer().lastItemBuyIdx.empty());
}

TEST(CustomizerFields, AreCountedFromOne) {
    EXPECT_EQ(KS_Customizer::GetEq("|a|b|", 2, '|'), "b");
    // Index 1 would be "a". Zero and an index past the last field give empty text, not an error.
    EXPECT_EQ(KS_Customizer::GetEq("|a|b|", 0, '|'), "");
    EXPECT_EQ(KS_Customizer::GetEq("|a|b|", 3, '|'), "");
}

}  // namespace
}  // namespace vantorra
