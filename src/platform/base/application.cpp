/*
 * Holds the process-wide device kind, frame rate and quit flag, and derives the language's name
 * from the environment.
 */
#include "platform/base/application.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace vantorra::application {
namespace {

constexpr int kDefaultFrameRate = 60;

DeviceKind currentDevice = DeviceKind::Desktop;
int targetFrameRate = kDefaultFrameRate;
bool quitting = false;

std::string_view LocaleName() {
    // The first variable that is set and not empty decides, even if its language is not in the
    // table.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

DeviceKind Device() {
    return currentDevice;
}
void SetDevice(DeviceKind device) {
    currentDevice = device;
}
bool IsMobile() {
    return currentDevice == DeviceKind::Android || currentDevice == DeviceKind::Ios;
}

std::string SystemLanguage() {
    static constexpr std::array<std::pair<std::string_view, const char*>, 12> kLanguages{{
        {"ru", "Russian"},
        {"uk", "Ukrainian"},
        {"be", "Belarusian"},
        {"de", "German"},
        {"fr", "French"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"pt", "Portuguese"},
        {"pl", "Polish"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"zh", "Chinese"},
    }};
    for (const auto& [code, name] : kLanguages) {
        // Only the start is compared, so "de_DE.UTF-8" gives German, while "C" matches nothing and
        // ends as English.
        if (LocaleName().starts_with(code)) return name;
    }
    return "English";
}

int TargetFrameRate() {
    return targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    // Zero or a negative rate brings back the default of 60.
    targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

void Quit() {
    // Only raises the flag; whoever runs the frames has to ask IsQuitting and stop.
    quitting = true;
}
bool IsQuitting() {
    return quitting;
}

}  // namespace vantorra::application
