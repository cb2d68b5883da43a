#pragma once

#include "menu/screens/panel_base.h"

namespace vantorra {

// The bank: what is sold through the store.
class MainMenuUiPremiumMenuBehaviour : public ReturningPanel {
public:
    Ref<ui::Button> NoAdsButton;

    void OpenSpecialDealWindow();
    void CloseAndOpenShop();

    static void Describe(Type<MainMenuUiPremiumMenuBehaviour>& type);

private:
    void OnEnable() override;
};

}  // namespace vantorra
