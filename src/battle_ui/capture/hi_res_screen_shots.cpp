/*
 * Watches two keys after each frame and runs a routine that saves pictures as PNG files, either
 * from the main camera or from the whole screen. Toggle keeps the two modes exclusive through a
 * pair of flags and one routine handle. Each routine loops while its own flag is set, and clears
 * the flag itself when no repeat is wanted.
 */
#include "battle_ui/capture/hi_res_screen_shots.h"

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr int kLargestEnlargement = 6;

// Kind, size and local second make up the name, and the folder lies beside the data folder, not in
// it.
std::string PathOf(std::string_view prefix, int width, int height) {
    const DateTime::Calendar now = DateTime::Now().ToCalendar();
    return fmt::format("{}/../screenshots/{}_{}x{}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.png", files::DataFolder(),
                       prefix, width, height, now.year, now.month, now.day, now.hour, now.minute, now.second);
}

void Save(std::string_view kind, const std::string& path, const std::string& png) {
    if (files::Write(path, png)) {
        log::Info(fmt::format("Took {} screenshot to: {}", kind, path));
    } else {
        log::Error("Cannot write " + path);
    }
}

// A name that stands for no key counts as not pressed, so a misspelt setting merely disables its
// shortcut.
bool IsPressed(const std::string& keyName) {
    const std::optional<input::Key> key = input::KeyFromName(keyName);
    return key && input::KeyPressed(*key);
}

}  // namespace

REGISTER_COMPONENT(HiResScreenShots);

void HiResScreenShots::Describe(Type<HiResScreenShots>& type) {
    DESCRIBE_FIELDS(resWidth, resHeight, enlarge, TransparentHires, AutoRepeatSeconds);
    DESCRIBE_FIELDS(screenshotHiRes, screenshotViewPort);
}

std::string HiResScreenShots::ScreenShotName(int width, int height) {
    return PathOf("screen_hires", width, height);
}

std::string HiResScreenShots::ScreenShotWIthUIName(int width, int height) {
    return PathOf("screen", width, height);
}

void HiResScreenShots::OnAfterFrame() {
    // The press must be tested first, because Toggle changes the mode and stops the running
    // routine whenever it is called.
    if (IsPressed(screenshotHiRes) && Toggle(takeHiResShot)) _shooting = StartRoutine(ShootCamera());
    if (IsPressed(screenshotViewPort) && Toggle(takeHiResShotUI)) _shooting = StartRoutine(ShootScreen());
}

// Answers whether the mode is now on. At most one is.
bool HiResScreenShots::Toggle(bool& mode) {
    // The old state has to be read before both flags are cleared, since mode refers to one of
    // them. Pressing the screen key during a camera series thus ends that series and starts the
    // other.
    const bool wasOn = mode;
    takeHiResShot = takeHiResShotUI = false;
    _shooting.Stop();
    if (wasOn) log::Info("Screenshooting stopped.");
    mode = !wasOn;
    return mode;
}

Routine HiResScreenShots::ShootCamera() {
    while (takeHiResShot) {
        // At 1920 by 1080, an enlarge of 2 gives 3840 by 2160; 0 counts as 1, and 9 as 6.
        const int factor = math::Clamp(enlarge, 1, kLargestEnlargement);
        const Image picture = Camera::Main()->Photograph(resWidth * factor, resHeight * factor, TransparentHires);
        Save("hires", ScreenShotName(picture.width, picture.height), EncodePng(picture, TransparentHires));
        co_await Seconds(static_cast<float>(AutoRepeatSeconds));
        if (AutoRepeatSeconds == 0) takeHiResShot = false;
    }
}

Routine HiResScreenShots::ShootScreen() {
    while (takeHiResShotUI) {
        // The capture waits for the end of the frame, so that it shows a fully drawn screen.
        co_await FrameEnd();
        const Image picture = Screen::Capture();
        Save("viewport", ScreenShotWIthUIName(picture.width, picture.height), EncodePng(picture, false));
        co_await Seconds(static_cast<float>(AutoRepeatSeconds));
        if (AutoRepeatSeconds == 0) takeHiResShotUI = false;
    }
}

}  // namespace vantorra
