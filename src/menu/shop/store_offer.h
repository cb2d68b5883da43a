#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {

// A button that sells one product of the device's store: hard currency, or whatever `onPurchased` grants.
class StoreOffer : public Component {
public:
    std::string product;
    Ref<ui::Text> priceText;
    int hardCurrency = 0;
    Action<> onPurchased;

    void Buy();

    static void Describe(Type<StoreOffer>& type);

private:
    void OnEnable() override;
    void Grant();
};

}  // namespace vantorra
