/*
 * Offers the no-ads pack in a window and records its purchase as two stored flags. Nothing else is
 * told of the purchase here: the menu ads, for one, read the first flag by its key each time an ad
 * may be due.
 */
#include "services/ads/no_ads_package.h"

#include "core/player_prefs_extended.h"
#include "menu/messages/message_box.h"
#include "platform/device/store_front.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(NoAdsPackage);

void NoAdsPackage::Describe(Type<NoAdsPackage>& type) {
    DESCRIBE_FIELDS(Window, Price);
    DESCRIBE_OPERATIONS(Open, Close, BuyCompleted, Reset);
}

void NoAdsPackage::Open() {
    // An owner of the pack is not offered it again.
    if (PlayerPrefsExtended::GetBool(kDisableForcedAdsKey)) return;
    log::Info("Opening No-Ads Window.");
    Price->SetText(device::PriceText(SKU));
    Window->SetActive(true);
}

void NoAdsPackage::Close() {
    Window->SetActive(false);
}

void NoAdsPackage::BuyCompleted(const std::string& sku) {
    // Purchases of other products end here, with nothing stored or shown.
    if (sku != SKU) return;
    // Both flags are set before the window and message box are touched, so trouble there cannot
    // cost the player the purchase.
    PlayerPrefsExtended::SetBool(kDisableForcedAdsKey, true);
    PlayerPrefsExtended::SetBool(kDoubleAmountKey, true);
    Close();
    const std::string gains = text::Translate("TIME_PACK_OFF_ADS") + "\n" + text::Translate("TIME_PACK_DOUBLE_SOFT");
    Find<MainMenuUiMessageBox>()->ShowMessageBox(text::Translate("Congratulations"), gains,
                                                 MainMenuUiMessageBoxType::Message, nullptr, nullptr, true);
    log::Info("No Ads buy completed..");
}

void NoAdsPackage::Reset() {
    PlayerPrefsExtended::DeleteKey(kDisableForcedAdsKey);
    PlayerPrefsExtended::DeleteKey(kDoubleAmountKey);
    log::Info("No-Ads pack Reset.");
}

}  // namespace vantorra
