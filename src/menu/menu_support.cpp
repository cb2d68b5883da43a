/*
 * Gathers the lookups and dialogs that menu screens have in common, as free functions without
 * state of their own. They read the loadout, currency and player singletons at each call, so an
 * answer reflects the moment of asking. Tell and Ask both end in ShowBox and differ in the box
 * type and in what a refusal does.
 */
#include "menu/menu_support.h"

#include "battle_ui/audio/audio_sys.h"
#include "menu/messages/message_box.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace menu {
namespace {

void ShowBox(const std::string& header, const std::string& message, MainMenuUiMessageBoxType type,
             const std::function<void()>& onOkay, const std::function<void()>& onCancel) {
    if (const auto host = Find<MainMenuUiMessageBox>())
        host->ShowMessageBox(header, message, type, onOkay, onCancel, true);
}

}  // namespace

bool HasBeenInBattle() {
    return AnalyticsBehaviour::Instance->isWasInAnyBattle;
}

int LevelFromExperience() {
    if (!CurrencyBehaviour::Instance) return -1;
    // The level is worked out from the amount of experience held, not read from a stored level.
    return KS_PlayerInfo::instance->RecalculateLevel(CurrencyBehaviour::Instance->Amount(CurrencyType::EXPIRIENCE));
}

float ShareOfLevel(int experience, int level) {
    const int start = KS_PlayerInfo::instance->GetRankExpiriences(level);
    const int end = KS_PlayerInfo::instance->GetRankExpiriences(level + 1);
    // With a level from 100 to 300, an experience of 150 gives 50 / 200 = 0.25. The test also
    // prevents a division by zero when no higher threshold exists. The result is not clamped, so
    // experience outside the level falls below 0 or above 1.
    return end > start ? static_cast<float>(experience - start) / static_cast<float>(end - start) : 1;
}

const std::string& CurrentShipId() {
    // Needs a loadout with a ship item already in place.
    return KS_LodoutData::instance->ShipItem->GetDBidx();
}

Ref<SceneObject> EquippedObject(ItemClass category) {
    // The loadout is fetched before the category is looked at, so it must exist even for a
    // category that yields nothing.
    KS_LodoutData& loadout = *KS_LodoutData::instance;
    switch (category) {
        case ItemClass::SHIP: return loadout.GetShip();
        case ItemClass::PRIMARYWEAPON: return loadout.GetPrimaryWeapon();
        case ItemClass::SECONDARYWEAPON: return loadout.GetSecondaryWeapon();
        case ItemClass::ABILITY: return loadout.GetAbility();
        case ItemClass::COLOR: return loadout.GetColor();
        case ItemClass::DECALS: return loadout.GetDecal();
        default: return {};
    }
}

Ref<KS_Item> EquippedItem(ItemClass category) {
    const Ref<SceneObject> object = EquippedObject(category);
    return object ? object->Get<KS_Item>() : nullptr;
}

std::string PaintId(const std::string& shipId, const KS_Item& paint) {
    // Anything that is not a decal gets a camouflage id, so callers should pass paints only.
    return paint._itemClass == ItemClass::DECALS ? item_ids::Decal(shipId, paint.GetDBidx())
                                                 : item_ids::Camouflage(shipId, paint.GetDBidx());
}

int RequiredLevel(const KS_Item& item) {
    const Ref<CurrencyOffer> offer = item.Offer();
    return offer ? offer->RequiredLevel() : 0;
}

std::string RequiredLevelLabel(const KS_Item& item) {
    const int level = RequiredLevel(item);
    return level >= 1 ? text::Translate("helicopter_selector/level", level) : "";
}

void Tell(const std::string& header, const std::string& message, const std::function<void()>& onClose) {
    // The same callback serves both answers, so it runs whichever way the player dismisses the
    // message.
    ShowBox(header, message, MainMenuUiMessageBoxType::Message, onClose, onClose);
}

void Ask(const std::string& header, const std::string& message, const std::function<void()>& onAccept) {
    // The empty callback means that declining has no effect beyond closing the box.
    ShowBox(header, message, MainMenuUiMessageBoxType::MessageChoose, onAccept, {});
}

void Silently(const std::function<void()>& deed) {
    if (KS_AudioSys::instance) {
        KS_AudioSys::instance->IgnoreAllSoundsFor(deed);
    } else {
        // With no audio system there is nothing to mute, but the deed must still be done.
        deed();
    }
}

std::string SiteAddress(const std::string& address) {
    // The path's own slash separates it from the language code. Any other text, a full address or
    // an empty one, comes back unchanged.
    return address.starts_with('/') ? device::SiteRoot() + text::CurrentLanguageCode() + address : address;
}

}  // namespace menu

}  // namespace vantorra
