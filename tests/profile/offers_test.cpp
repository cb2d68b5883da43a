/*
 * Buys special deals and aircraft packs and checks what is granted, what is paid out and when an
 * offer disappears. The managers belong to the menu scene, so a test that loads it again must
 * fetch the instance anew. The last two tests cover the timed starter pack and the skill texts.
 */
#include "support/menu_test.h"

#include "menu/shop/pack_window.h"
#include "platform/base/date_time.h"
#include "platform/base/strings.h"
#include "profile/offers/ship_pack.h"
#include "profile/offers/starter_pack.h"
#include "profile/skills/skill_base.h"
#include "profile/skills/skill_system.h"

namespace vantorra {
namespace {

using OffersTest = MenuTest;

TEST_F(OffersTest, ADealGrantsItsOwnItemOnceAndNotWhatIsSelected) {
    OpenMenu();
    ShipSpecialManager& deals = *ShipSpecialManager::Instance;
    Slider().SortCategoryToShips();
    const Ref<KS_Item> lookedAt = Items(ItemClass::SHIP)[1];
    Select(lookedAt);

    const Ref<KS_Item> decal = Items(ItemClass::DECALS)[1];
    deals.deals = {{.item = decal, .softCount = 700, .hardCount = 7, .descriptionTerm = "", .product = ""}};
    // The same deal is bought twice, yet the 700 and the decal may arrive only once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        deals.SetSpecialDeal(&deals.deals.front());
        deals.BuyButton(true);
    }
    EXPECT_EQ(Amount(CurrencyType::SOFT), 700);
    // Paint is owned per aircraft: it is recorded under the one being looked at, which is not
    // itself granted.
    EXPECT_EQ(Inventory().GetCountItem(menu::PaintId(lookedAt->GetDBidx(), *decal)), 1);
    EXPECT_FALSE(Inventory().HaveItem(lookedAt->GetDBidx()));
    deals.UpdateCurrentDeal();
    EXPECT_FALSE(deals.SpecialDealAvaliable());
}

TEST_F(OffersTest, ThePackPaysOnlyForMissingAircraftAndThenIsGone) {
    OpenMenu();
    ShipPackManager& packs = *ShipPackManager::Instance;
    ASSERT_TRUE(packs.IsAvailable());
    const List<ShipSpecialDeal> deals = packs.currentDeal->deals;
    Give(deals[0].item);
    packs.ShowWindow();
    packs.CloseWindow();
    packs.ShowWindow();
    // Opening the window again must replace its four entries, not add four more.
    EXPECT_EQ(FindAll<UIItemPack>().Count(), 4);

    packs.BuyButton(true);
    // deals[0] is left out of the sum, because its aircraft was already owned.
    EXPECT_EQ(Amount(CurrencyType::SOFT), deals[1].softCount + deals[2].softCount + deals[3].softCount);
    EXPECT_EQ(store::GetInt("Inventory.ItemId." + deals[3].item->GetDBidx()), 1);
    scenes::Load("Zizeri");
    Step(2);
    EXPECT_FALSE(ShipPackManager::Instance->IsAvailable());
}

TEST_F(OffersTest, ThePackIsWithdrawnOnceOneOfItsLaterAircraftIsOwned) {
    OpenMenu();
    ShipPackManager& packs = *ShipPackManager::Instance;
    ASSERT_TRUE(RunUntil([&] { return packs.button->IsActive(); }));

    Give(packs.currentDeal->items[2]);
    Step();
    EXPECT_FALSE(packs.button->IsActive());
}

TEST_F(OffersTest, TheStarterPackRunsForADayAndSurvivesADamagedStart) {
    OpenMenu();
    TimePackManager& pack = *TimePackManager::Instance;
    // Some time has passed since the start, so the seconds are left out of the comparison.
    EXPECT_TRUE(pack.TimerText().starts_with("23:59:"));
    DateTime::Advance(Duration::FromHours(25));
    Step();
    EXPECT_FALSE(pack.SpecialDealIsActive);
    // Checking again after the day is over must not start a new one.
    pack.CheckTimePack(false);
    EXPECT_FALSE(pack.SpecialDealIsActive);

    store::SetText("FirstShowTimeKey", "soon");
    // A start time that cannot be read is only removed by this check. It takes the next one to
    // start the pack afresh.
    pack.CheckTimePack(false);
    EXPECT_FALSE(store::Has("FirstShowTimeKey"));
    pack.CheckTimePack(false);
    EXPECT_TRUE(pack.SpecialDealIsActive);
}

TEST_F(OffersTest, SkillsDescribeRoundNumbersAndStopAtTheTopLevel) {
    OpenMenu();
    struct Case {
        const char* id;
        int level;
        const char* piece;
    };
    for (const Case& row : {Case{"skills/Dazzle", 3, "<color=yellow>30%</color>\n\n"},
                            Case{"skills/Haggler", 5, "<color=yellow>10</color>%"},
                            Case{"skills/Marksman", 1, "<color=yellow>20%</color>"},
                            Case{"skills/Tanks", 2, "<color=yellow>75</color>"}}) {
        const Ref<SkillBase> skill = SkillSystem::Instance->GetSkill(row.id);
        // Skill finds nothing until the skill has a level, while GetSkill returns it regardless.
        EXPECT_FALSE(SkillSystem::Skill(row.id));
        skill->SetLevel(row.level);
        EXPECT_TRUE(strings::Contains(skill->GetLocalizedDescription(), row.piece)) << skill->GetLocalizedDescription();
    }
    // The table above left this skill at 5, so one more step must change nothing.
    SkillSystem::Skill("skills/Haggler")->IncreseSkill();
    EXPECT_EQ(store::GetInt("SKILL_LEVEL_skills/Haggler"), 5);
}

}  // namespace
}  // namespace vantorra
