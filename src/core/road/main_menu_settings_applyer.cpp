/*
 * Starts a routine with the menu that waits for the end of the frame, turns the stored quality
 * level into a target frame rate and then clears the request to apply it.
 */
#include "core/road/main_menu_settings_applyer.h"

#include "core/options/settings.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr int kLowQualityFrameRate = 30;
constexpr int kDefaultFrameRate = -1;

}  // namespace

REGISTER_COMPONENT(MainMenuSettingsApplyer);

void MainMenuSettingsApplyer::OnStart() {
    // The flag is static: once it is false, a reloaded menu applies the level only on request.
    if (firstInit || Settings::Instance().ForceApplyQuality()) StartRoutine(Apply());
    firstInit = false;
}

Routine MainMenuSettingsApplyer::Apply() {
    co_await FrameEnd();
    Settings& settings = Settings::Instance();
    // The clamp also keeps the index into Names() below within range.
    const int level = math::Clamp(settings.Quality(), Quality::kLow, Quality::kHigh);
    application::SetTargetFrameRate(level == Quality::kLow ? kLowQualityFrameRate : kDefaultFrameRate);
    settings.SetForceApplyQuality(false);
    log::Info("MainMenu Quality Settings Applyer: " + strings::UpperAscii(Quality::Names()[level]));
}

}  // namespace vantorra
