/*
 * Checks the player's profile: the item catalogue, what is owned, ranks, hangar slots and rating.
 * Most tests open the persistent scene, whose singletons read the store, and then compare their
 * answers with the stored keys. Ownership decides much of the rest, such as what may be equipped,
 * bought again or shown as secret.
 */
#include <set>

#include "platform/relay/client.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/charactiristics_holder.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "profile/player_name.h"
#include "profile/upgrades/upgrade_item.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class Profile : public SceneTest {
protected:
    static PlayerInventory& Inventory() { return *PlayerInventory::Instance; }
    static KS_PlayerInfo& Info() { return *KS_PlayerInfo::instance; }
    static KS_Item& Item(std::string_view id) { return *KS_LodoutData::instance->FindDefinition(id); }
    static bool IsAllowed(std::string_view id) { return KS_LodoutData::instance->ChekForAllowed(Item(id).Object()); }
};

TEST_F(Profile, TheCatalogueIsWholeAndEveryRankOpensSomething) {
    OpenWithPersistent();
    std::set<std::string> ids;
    std::set<std::string> objectNames;
    std::set<int> levels;
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        SCOPED_TRACE(item->_dBidx);
        // insert reports false for a value already in the set, so a repeated id or object name
        // fails here.
        EXPECT_TRUE(ids.insert(item->_dBidx).second);
        EXPECT_TRUE(objectNames.insert(item->Object().Name()).second);
        EXPECT_TRUE(item->GetIcon());
        EXPECT_TRUE(text::HasTerm(item->GetItemDesc()));
        EXPECT_TRUE(!item->displayNameisTerm || item->_displayName.empty() || text::HasTerm(item->_displayName));
        levels.insert(item->Offer()->RequiredLevel());
        if (item->_itemClass == ItemClass::SECONDARYWEAPON) {
            EXPECT_TRUE(item->tier);
        } else if (item->_itemClass == ItemClass::PRIMARYWEAPON) {
            EXPECT_GT(item->Get<CharactiristicsHolder>()->GetFieldById("Firepower").Value, 0);
        }
    }
    // The ranks are compared with the levels gathered over the whole catalogue, so a rank fails if
    // no item requires exactly its level.
    for (int level = 1; level < Info().GetRankExpiriencesMax(); ++level) {
        EXPECT_TRUE(levels.contains(level)) << level;
        EXPECT_TRUE(Info().GetRankIconSprite(level)) << level;
        EXPECT_TRUE(text::HasTerm("ranks/" + Info().GetRankDesc(level))) << level;
    }
}

TEST_F(Profile, AFirstRunHasANameAnAircraftAndTwoSlots) {
    OpenWithPersistent();
    EXPECT_TRUE(store::GetText("Player.Name").starts_with("Pilot"));
    EXPECT_EQ(Relay().LocalPlayer()->Name(), PlayerName::Instance->Name());
    EXPECT_EQ(Info().GetLevel(), 1);
    EXPECT_EQ(Inventory().GetUnlockedHangarSlotsCount(), 2);
    EXPECT_EQ(Inventory().ShipInHangarSlot(0), KS_LodoutData::instance->ShipItem);
    // The starting items count as owned without being written, so a first run leaves no inventory
    // key in the store.
    for (const std::string& key : store::Keys()) {
        EXPECT_FALSE(key.starts_with(PlayerInventory::INVENTORY_ITEM)) << key;
    }
}

TEST_F(Profile, OldSavesAreBroughtIntoRange) {
    store::SetInt("Inventory.ItemId.item_midge", -3);
    store::SetInt("Inventory.ItemId.item_unknown", 2);
    store::SetInt("Inventory.ItemId.upgrade.item_f14.Armor", 7);
    OpenWithPersistent();
    // A negative count of a known item becomes 1, while an id that is not in the catalogue is
    // dropped.
    EXPECT_EQ(Inventory().GetCountItem("item_midge"), 1);
    EXPECT_EQ(Inventory().GetCountItem("item_unknown"), 0);
    EXPECT_EQ(Inventory().GetCountUpgrades("item_f14", "Armor"), 5);
    // The upgrade is cut from 7 to 5, and the old figure is kept under a key of its own.
    EXPECT_EQ(store::GetInt("Inventory.ItemId.upgrade.item_f14.Armor.prenerf"), 7);
}

TEST_F(Profile, WhatIsBoughtCannotBeBoughtAgain) {
    OpenWithPersistent();
    const int entries = Inventory().GetAllPlayerItems().Count();
    EXPECT_FALSE(Inventory().CanNotBuy("item_midge"));
    EXPECT_FALSE(Inventory().CanNotBuy("item_camo_1"));
    // Merely asking about an item must not add an entry for it.
    EXPECT_EQ(Inventory().GetAllPlayerItems().Count(), entries);

    Inventory().AddPlayerItem("item_midge", 1, true);
    Inventory().AddPlayerItem("camo.item_f14.item_camo_1", 1, true);
    EXPECT_TRUE(Inventory().CanNotBuy("item_midge"));
    EXPECT_TRUE(Inventory().CanNotBuy("item_camo_1"));
    // The camouflage was bought for item_f14 only, so with another aircraft selected it can be
    // bought again.
    KS_LodoutData::instance->SetShip(Item("item_midge").Object());
    EXPECT_FALSE(Inventory().CanNotBuy("item_camo_1"));
}

TEST_F(Profile, EquipmentNeedsPossessionLevelAndUpgradeSteps) {
    OpenWithPersistent();
    for (const char* id : {"camo.item_f14.item_camo_8", "decal.item_f14.item_decal_8", "item_missile_3"}) {
        Inventory().AddItem(id, 1);
    }
    EXPECT_TRUE(IsAllowed("item_camo_8"));
    // All three items were added above, so possession is not what holds this one back. It needs
    // the level set below.
    EXPECT_FALSE(IsAllowed("item_decal_8"));

    Info()._playerLevel = 22;
    EXPECT_TRUE(IsAllowed("item_decal_8"));
    EXPECT_FALSE(IsAllowed("item_missile_3"));
    EXPECT_FALSE(IsAllowed("item_cannon_2"));
    // The same steps open a missile that is owned and a cannon that was never added: cannons ask
    // for upgrades, not possession. The next cannon stays closed.
    Inventory().AddItem("upgrade.item_f14.Armor", Item("item_cannon_2").GetReqUpgradeLevel());
    EXPECT_TRUE(IsAllowed("item_missile_3"));
    EXPECT_TRUE(IsAllowed("item_cannon_2"));
    EXPECT_FALSE(IsAllowed("item_cannon_3"));
}

TEST_F(Profile, FarItemsAreSecretButForTheEarlyShips) {
    OpenWithPersistent();
    const std::tuple<const char*, int, bool> cases[] = {
        {"item_harrow", 1, false},   {"item_squall", 6, true},     {"item_squall", 7, false},
        {"item_missile_4", 1, true}, {"item_missile_4", 2, false},
    };
    for (const auto& [id, level, isSecret] : cases) {
        Info()._playerLevel = level;
        EXPECT_EQ(Item(id).GetHidenEffect(), isSecret) << id << " at " << level;
    }
    // The last row left the player at level 2, so it is ownership that reveals this one.
    Inventory().AddItem("item_colossus", 1);
    EXPECT_FALSE(Item("item_colossus").GetHidenEffect());
}

TEST_F(Profile, ASnapshotReplacesTheItemsWholeOrNotAtAll) {
    OpenWithPersistent();
    Inventory().AddPlayerItem("item_midge", 1, true);
    // The last two begin with a good entry and fail later, on a nested table and on a number too
    // large for an int. Had entries been applied one by one, item_midge would be lost.
    for (const char* broken : {"[]", "{", R"({"item_dart": 1, "b": {}})", R"({"item_dart": 1e12})"}) {
        Inventory().LoadItemsFromJson(broken);
        EXPECT_EQ(store::GetInt("Inventory.ItemId.item_midge"), 1) << broken;
    }

    Inventory().LoadItemsFromJson(R"({"item_dart": "3", "item_shrike": true})");
    // Number text and true are accepted as counts, 3 and 1. The old items go from the store too,
    // but the starting aircraft is still owned without being listed.
    EXPECT_EQ(Inventory().GetItemsInDictonary(), (ValueTable{{"item_dart", 3}, {"item_shrike", 1}}));
    EXPECT_FALSE(store::Has("Inventory.ItemId.item_midge"));
    EXPECT_TRUE(Inventory().HaveItem("item_f14"));
}

TEST_F(Profile, OnlyUnlockedSlotsCountAsTheHangar) {
    OpenWithPersistent();
    Inventory().AssignShipToHangarSlot(0, Item("item_squall"));
    // Only two slots are unlocked, so slot 4 can hold an aircraft that the hangar does not count.
    Inventory().AssignShipToHangarSlot(4, Item("item_dart"));
    int slot = 0;
    EXPECT_TRUE(Inventory().IfShipAssignedForHangarSlot(Item("item_dart"), slot));
    EXPECT_EQ(slot, 4);
    Inventory().ForShipFromHangarByDBX("item_dart", [](Ref<KS_Item>) { FAIL(); });
    // The sum is divided by the number of unlocked slots, here 2, and the empty one counts as
    // zero.
    EXPECT_EQ(Inventory().GetPlayerSummaryHeliLevel(), Item("item_squall").PowerLevel / 2);
    store::SetInt("hangar_slots", 0);
    // With no slots the answer is 0 instead of a division by zero.
    EXPECT_EQ(Inventory().GetPlayerSummaryHeliLevel(), 0);
}

TEST_F(Profile, LevelsAndTiers) {
    Open(
        "Info: {KS_PlayerInfo: {RankList: [{rank_expiriences: 50}, {rank_expiriences: 100}, {rank_expiriences: "
        "300}]}}");
    // 99 is past the 50 of rank 0 but short of the 100 of rank 1.
    EXPECT_EQ(Info().RecalculateLevel(99), 0);
    EXPECT_EQ(Info().RecalculateLevel(300), 2);
    EXPECT_EQ(Info().RecalculateLevel(10), 0);
    // The call with 10 returned 0, but the level once reached is kept.
    EXPECT_EQ(Info().GetLevel(), 2);
    // Past the end of the list the need is a huge number, so that rank is never reached.
    EXPECT_EQ(Info().GetRankExpirincesNeed(3), 999'999'999);
    for (const auto& [level, tier] : {std::pair{4, 1}, {5, 2}, {10, 2}, {11, 3}}) {
        EXPECT_EQ(Info().GetTierFromLevel(level), tier);
    }
    EXPECT_EQ(Info().Metalevel(), 2);
    Info().SetMetalevel(20);
    // The value is limited to 17 before it is stored.
    EXPECT_EQ(store::GetFloat("Metalevel"), 17);
}

TEST_F(Profile, TheRatingMovesLessTheHigherItIs) {
    Open("Info: {KS_PlayerInfo: {}}");
    struct Case {
        int rating;
        int delta;
        bool isKill;
        int newRating;
        int newDelta;
    };
    // A rating of 0 is lifted to the floor of 1000 and earns nothing. A kill at 1000 adds 5, but
    // only 2 once the delta is 21 or the rating 3000. With no delta there is nothing to lose, and
    // the last row stops at the floor.
    const Case cases[] = {{0, 0, true, 1000, 0},    {1000, 0, true, 1005, 5},    {1000, 21, true, 1002, 23},
                          {3000, 0, true, 3002, 2}, {3000, 30, false, 2999, 29}, {4000, 0, false, 4000, 0},
                          {1001, 9, false, 1000, 0}};
    for (const Case& step : cases) {
        Info().SetFakeRating(step.rating);
        Info().SetDeltaRating(step.delta);
        Info().ChangeRating(step.isKill);
        EXPECT_EQ(std::pair(Info().FakeRating(), Info().DeltaRating()), std::pair(step.newRating, step.newDelta));
    }
}

}  // namespace
}  // namespace vantorra
