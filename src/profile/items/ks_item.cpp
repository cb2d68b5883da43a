/*
 * Answers what the menus ask about an item: its name and icon, whether it is secret, and whether
 * the player's level, the ship's upgrades and the player's funds allow it. The price and the
 * required level come from the offer beside the item, while ownership, level and upgrade steps
 * come from the shared inventory, profile and upgrade manager. Those must exist before the
 * questions that use them are asked.
 */
#include "profile/items/ks_item.h"

#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/items/item_ids.h"
#include "profile/items/item_ship_camouflage.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

// How many levels ahead the player may look.
constexpr int kLevelsInSight = 3;
// Ships up to this level are never secret.
constexpr int kLastPublicShipLevel = 9;

}  // namespace

REGISTER_COMPONENT(RocketTier);
REGISTER_COMPONENT(RocketSubclass);
REGISTER_COMPONENT(MachineGunTier);
REGISTER_COMPONENT(KS_Item);

void RocketTier::Describe(Type<RocketTier>& type) {
    DESCRIBE_FIELDS(color, requiredHelicopterUpgradeLevel);
}

void RocketSubclass::Describe(Type<RocketSubclass>& type) {
    DESCRIBE_FIELDS(icon);
}

void MachineGunTier::Describe(Type<MachineGunTier>& type) {
    DESCRIBE_FIELDS(color);
}

void KS_Item::Describe(Type<KS_Item>& type) {
    DESCRIBE_FIELDS(_class, _itemClass, _nation, _name, displayNameisTerm, _displayName, _icon, _description, _dBidx,
                    _dBsmx, _price, _priceGold, _buyCount, _maxCount, _reqLevel, _reqUpgradeLevel, PowerLevel,
                    _enbleInStore, _canUpgrade, _previewable, _coveredModel, uniqueItem, subclass, tier, machineGunTier,
                    camos);
}

Ref<CurrencyOffer> KS_Item::Offer() const {
    // Only an offer that was found is kept, so an item without a price searches again at each
    // call.
    if (!offer) offer = Get<CurrencyOffer>();
    return offer;
}

std::string KS_Item::GetDisplayName() const {
    // In battle the real name is always given, and the scene test comes first so that the secrecy
    // check is not run there.
    if (!Utilities::IsBattleScene() && GetHidenEffect()) return "TOP SECRET";
    return displayNameisTerm ? text::Translate(_displayName) : _displayName;
}

ui::Sprite KS_Item::GetIcon() const {
    // A camouflage or decal item needs an ItemShipCamouflage on the same object.
    return IsPaint() ? Get<ItemShipCamouflage>()->CamoIcon() : _icon;
}

bool KS_Item::GetHidenEffect() const {
    // An item without a price, or one already owned, is never secret.
    if (!Offer() || PlayerInventory::Instance->HaveItem(_dBidx)) return false;
    const int requiredLevel = Offer()->RequiredLevel();
    if (_itemClass == ItemClass::SHIP && requiredLevel <= kLastPublicShipLevel) return false;
    // At level 6 a level 10 ship is still secret, since 6 + 3 is below 10; at level 7 it shows. A
    // level 9 ship shows from the start.
    return KS_PlayerInfo::instance->GetLevel() + kLevelsInSight < requiredLevel;
}

// Upgrades pass at any level. Any other item without an offer counts as unavailable, unlike one
// whose offer has no LEVEL cost, which needs level 0.
bool KS_Item::IsAvailableByLevel() const {
    if (_itemClass == ItemClass::UPGRADES) return true;
    return Offer() && KS_PlayerInfo::instance->GetLevel() >= Offer()->RequiredLevel();
}

int KS_Item::GetReqUpgradeLevel() const {
    // A missile's tier overrides the item's own figure.
    return tier ? tier->requiredHelicopterUpgradeLevel : _reqUpgradeLevel;
}

bool KS_Item::IsAvailableByShipUpgradeLevel() const {
    const Ref<KS_Item> ship = KS_LodoutData::instance->ShipItem;
    // With no current ship there is nothing to measure, so the item passes.
    return !ship || UpgradeManager::Instance->CountUpgradeSteps(ship->_dBidx) >= GetReqUpgradeLevel();
}

bool KS_Item::CanUpgradeAnything() const {
    const int funds = CurrencyBehaviour::Instance->Amount(CurrencyType::SOFT);
    for (const Ref<UpgradeModification>& modification : UpgradeManager::Instance->modifications) {
        const Ref<UpgradeItem> upgrade = modification->Get<UpgradeItem>();
        if (!upgrade) continue;
        const std::string key = PlayerInventory::INVENTORY_ITEM + item_ids::Upgrade(_dBidx, upgrade->UpgradeName());
        // The key holds this ship's id, so steps made on another ship do not count. An upgrade
        // without a stored entry is skipped, even if the player could pay for it.
        if (!PlayerPrefsExtended::HasKey(key)) continue;
        const bool hasRoom = PlayerPrefsExtended::GetInt(key) < UpgradeManager::MaxUpgradeCount;
        // Only SOFT is weighed, and funds equal to the cost are enough. One affordable upgrade
        // below the maximum settles the answer.
        if (hasRoom && upgrade->CurrentSoftCost(_dBidx) <= funds) return true;
    }
    return false;
}

}  // namespace vantorra
