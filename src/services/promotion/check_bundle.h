#pragma once

#include <string>

#include "platform/base/list.h"

namespace vantorra {

// Tells whether an application is installed. The device's list is read at most every three seconds.
class CheckBundle {
public:
    static bool IsAppInstaled(const std::string& bundleID) { return checkPackageAppIsPresent(bundleID); }
    static bool checkPackageAppIsPresent(const std::string& bundleID);
    static bool IsCooldownPassed();
    static void StartCooldown();

private:
    static constexpr float cacheCooldownInSeconds = 3;

    static inline float lastTimeInstalledAppsCached = -4;
    static inline List<std::string> installedAppsCache;
};

}  // namespace vantorra
