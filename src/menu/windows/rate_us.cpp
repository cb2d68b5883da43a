/*
 * Opens the store page and records the player's answer. RateUs stores a lasting flag, while Cancel
 * sets a static one that ends with the run; either makes RateUsAvailable false.
 */
#include "menu/windows/rate_us.h"

#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr const char* kRated = "rate_us_clicked";

}  // namespace

REGISTER_COMPONENT(RateUsUI);

void RateUsUI::Describe(Type<RateUsUI>& type) {
    DESCRIBE_FIELDS(marketUrlAndroid, marketUrlIOS);
    DESCRIBE_OPERATIONS(OpenMarketURL, RateUs, Cancel);
}

std::string RateUsUI::marketUrl() const {
    return menu::SiteAddress(marketUrlAndroid);
}

bool RateUsUI::RateUsClicked() {
    return PlayerPrefsExtended::GetBool(kRated);
}

void RateUsUI::SetRateUsClicked(bool clicked) {
    PlayerPrefsExtended::SetBool(kRated, clicked);
}

void RateUsUI::OpenMarketURL() {
    device::OpenAddress(marketUrl());
}

void RateUsUI::RateUs() {
    OpenMarketURL();
    // Opening the page counts as rated; whether the player left a rating is not known here.
    SetRateUsClicked(true);
    MainMenuUiBehaviour::Instance->GoBack();
}

void RateUsUI::Cancel() {
    sessinRateUsShowed = true;
    MainMenuUiBehaviour::Instance->GoBack();
}

}  // namespace vantorra
