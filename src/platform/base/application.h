#pragma once

#include <string>

#include "platform/base/enum_names.h"

namespace vantorra {

// What the game is told it runs on.
enum class DeviceKind { Desktop, Android, Ios, Web };
DESCRIBE_ENUM(DeviceKind, Desktop, Android, Ios, Web);

// The running program as the game sees it.
namespace application {

const char* Version();

DeviceKind Device();
void SetDevice(DeviceKind device);
bool IsMobile();

// The English name of the user's language, such as "Russian"; "English" when it is none that we know.
std::string SystemLanguage();

// Frames a second that the window is paced to.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

// Ends the run after this frame.
void Quit();
bool IsQuitting();

}  // namespace application
}  // namespace vantorra
