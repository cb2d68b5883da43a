/*
 * Sells one store product: shows its price when enabled, starts the purchase on a press, and
 * grants the goods only when the store reports a sale.
 */
#include "menu/shop/store_offer.h"

#include "menu/messages/reward_window.h"
#include "platform/device/store_front.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {

REGISTER_COMPONENT(StoreOffer);

void StoreOffer::Describe(Type<StoreOffer>& type) {
    DESCRIBE_FIELDS(product, priceText, hardCurrency, onPurchased);
    DESCRIBE_OPERATIONS(Buy);
}

void StoreOffer::OnEnable() {
    if (priceText) priceText->SetText(device::PriceText(product));
}

void StoreOffer::Buy() {
    device::Purchase(product, WhileAlive([this](bool isSold) {
                         if (isSold) Grant();
                     }));
}

void StoreOffer::Grant() {
    // With an amount of 0 the product grants no currency here and relies on the onPurchased
    // listeners alone.
    if (hardCurrency > 0) {
        CurrencyBehaviour::Instance->AddCurrency(CurrencyType::HARD, hardCurrency);
        RewardWindow::Instance->ShowDiamondReward(std::to_string(hardCurrency));
    }
    onPurchased.Raise();
    // The snapshot comes last, after the currency has been added and the event raised.
    CloudSaveManager::CreateNewSnapshot();
}

}  // namespace vantorra
