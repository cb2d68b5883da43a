/*
 * Prices an upgrade, tells how long it still runs, and carries it from start to finished level.
 * The level comes from the count in PlayerInventory and selects the price row, while
 * UpgradeManager holds the record of a running upgrade. StartUpgrade adds that record;
 * CompleteUpgrade removes it, raises the count and then updates the shop, the equipment and the
 * achievements.
 */
#include "profile/upgrades/upgrade_item.h"

#include "menu/meta/challenges_window.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/item_selector.h"
#include "meta/achievements/achievement_signals.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"
#include "services/back_end/server_timing.h"

namespace vantorra {
namespace {

// The running time of every upgrade, whatever its row's timeToUpgrade says.
constexpr double kUpgradeSeconds = 3;

}  // namespace

REGISTER_COMPONENT(UpgradeItem);

void UpgradeItem::UpgradeLevelBuy::Describe(Type<UpgradeLevelBuy>& type) {
    DESCRIBE_FIELDS(softCost, hardCost, timeToUpgrade);
}

void UpgradeItem::Describe(Type<UpgradeItem>& type) {
    DESCRIBE_FIELDS(upgradeLevels);
}

Ref<KS_Item> UpgradeItem::KS_Item() const {
    // The namespace is needed because inside this class the bare name means this method.
    return Get<vantorra::KS_Item>();
}

int UpgradeItem::CurrentUpgradeLevel(std::string_view shipId) const {
    return PlayerInventory::Instance->GetCountUpgrades(shipId, UpgradeName());
}

const UpgradeItem::UpgradeLevelBuy* UpgradeItem::GetCurrentUpgrade(std::string_view shipId) const {
    const int level = CurrentUpgradeLevel(shipId);
    // The level is used directly as the index. With five rows, level 4 reads the last one and
    // level 5 gets null, for which both cost methods return 0; a cost of 0 thus also marks the end
    // of the steps.
    return upgradeLevels.HasIndex(level) ? &upgradeLevels[level] : nullptr;
}

int UpgradeItem::CurrentSoftCost(std::string_view shipId) const {
    const UpgradeLevelBuy* row = GetCurrentUpgrade(shipId);
    return row != nullptr ? row->softCost : 0;
}

int UpgradeItem::CurrentHardCost(std::string_view shipId) const {
    const UpgradeLevelBuy* row = GetCurrentUpgrade(shipId);
    if (row == nullptr) return 0;
    // With 3 seconds left and a timeToUpgrade of 6 this is 50 percent, so a hardCost of 50 gives a
    // price of 25.
    const int percentLeft = math::TruncateToInt(GetTimeLeft(shipId).TotalSeconds() * 100 / row->timeToUpgrade);
    const int price = math::TruncateToInt(static_cast<float>(percentLeft) * (static_cast<float>(row->hardCost) / 100));
    // Truncation can bring the price to 0 near the end, and the time left may be negative; the
    // lower bound keeps it at 1.
    return math::Clamp(price, 1, row->hardCost);
}

Duration UpgradeItem::GetTimeLeft(std::string_view shipId) const {
    const std::int64_t start = UpgradeManager::Instance->CheckUpgrade(shipId, *this);
    // A start of 0 is the manager's sign for not running, so it cannot serve as a real start time.
    if (start == 0) return {};
    const DateTime end = ServerTiming::FromUnixTime(start) + Duration::FromSeconds(kUpgradeSeconds);
    // Goes below zero once the time is up: 5 seconds after the start it is minus 2. Callers should
    // test for zero or less, not for equality.
    return end - ServerTiming::instance->dateTime;
}

bool UpgradeItem::UpgradeAvaliable(std::string_view shipId) const {
    // Looks only at this upgrade on this ship; the limit on simultaneous upgrades is the manager's
    // UpgradeAvaliable.
    return !UpgradeManager::Instance->IsRunning(shipId, *this);
}

// Neither charges the player nor checks for a free slot. Starting one that already runs would
// reset its start time.
void UpgradeItem::StartUpgrade(const std::string& shipId) {
    UpgradeManager::Instance->AddUpgrade(shipId, *this, ServerTiming::ToUnixTime(ServerTiming::instance->dateTime),
                                         true);
}

// Takes the id by value, so it outlives the record erased below even if the caller passed the
// string held in that record.
void UpgradeItem::CompleteUpgrade(std::string shipId) {
    MainMenuUIChallenges::CloseIfOpen();
    // The record and the level change together, so that nothing that goes wrong on screen can cost the paid level.
    UpgradeManager::Instance->RemoveUpgradeInProgress(shipId, *this);
    CurrentUpgradeLevel(shipId);
    PlayerInventory::Instance->AddPlayerItem(item_ids::Upgrade(shipId, UpgradeName()), 1, true);

    MainMenuUiShopBehaviour::Instance->ShowCompletedUpgrade(KS_Item());
    RefreshShop();
    KS_Customizer::instance->AutoequipBestPrimaryWeaponBasedOnUpgradeLevel();
    AchevementSignalUpgrade(UpgradeName()).Raise();
}

void UpgradeItem::RefreshShop() const {
    const MainMenuUiShopBehaviour& shop = *MainMenuUiShopBehaviour::Instance;
    MainMenuUiAircraftSliderMenu& slider = *MainMenuUiAircraftSliderMenu::Instance;
    if (!shop._selector) return;

    // Set before the items update, so whatever that update reads from the slider already has the
    // new name.
    slider.justUpgradedName = UpgradeName();
    shop._selector->UpdateItems();
    if (slider.SortCategory() == ItemClass::UPGRADES && shop._selector->UpgradeItem) {
        shop.upgradeChanceRate->SetText(text::Translate("IMPROVE_RATE", kChancePercent));
    }
}

}  // namespace vantorra
