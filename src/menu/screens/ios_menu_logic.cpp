/*
 * Hides the bonuses button on iOS devices until the release day. OnCreate compares the dates and
 * records the result in a static flag, which OnStart then applies to the button.
 */
#include "menu/screens/ios_menu_logic.h"

#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr DateTime::Calendar kReleaseDate{.year = 2018, .month = 2, .day = 20};

}  // namespace

REGISTER_COMPONENT(iOSMainMenuLogic);

void iOSMainMenuLogic::Describe(Type<iOSMainMenuLogic>& type) {
    DESCRIBE_FIELDS(BonusesButton);
}

void iOSMainMenuLogic::OnCreate() {
    const bool isApple = application::Device() == DeviceKind::Ios;
    log::Info(fmt::format("IOS is {}", isApple));
    if (!isApple) return;

    const DateTime release = DateTime::FromCalendar(kReleaseDate);
    // On the release day itself the two dates are equal, so the button stays; one day earlier it
    // is hidden.
    const bool isEarly = release > DateTime::Now().Date();
    log::Info(fmt::format("Release date {} is still to come: {}", release.ToText(), isEarly));
    if (isEarly) NeedToHideElementsOnIOS = true;
}

void iOSMainMenuLogic::OnStart() {
    if (NeedToHideElementsOnIOS) BonusesButton->SetActive(false);
}

}  // namespace vantorra
