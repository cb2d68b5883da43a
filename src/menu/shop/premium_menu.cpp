/*
 * Runs the bank panel: it hides the no-ads button once forced ads are off and passes its two
 * button operations on to the main menu.
 */
#include "menu/shop/premium_menu.h"

#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/scene/type.h"
#include "platform/ui/control.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiPremiumMenuBehaviour);

void MainMenuUiPremiumMenuBehaviour::Describe(Type<MainMenuUiPremiumMenuBehaviour>& type) {
    type.Base<ReturningPanel>();
    DESCRIBE_FIELDS(NoAdsButton);
    DESCRIBE_OPERATIONS(OpenSpecialDealWindow, CloseAndOpenShop);
}

void MainMenuUiPremiumMenuBehaviour::OnEnable() {
    // The setting is read on each enable, so a change made while the panel is open shows when it
    // is next enabled. A panel without this button is accepted.
    if (NoAdsButton) NoAdsButton->Object().SetActive(!PlayerPrefsExtended::GetBool(AllOptionsKey::DisableForcedAds));
}

void MainMenuUiPremiumMenuBehaviour::OpenSpecialDealWindow() {
    MainMenuUi()->OpenSpecialDealPackageWindow();
}

void MainMenuUiPremiumMenuBehaviour::CloseAndOpenShop() {
    MainMenuUi()->OpenPremiumMenuWindow();
}

}  // namespace vantorra
