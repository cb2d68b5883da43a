/*
 * Answers from a cached list of installed packages, which a lookup refreshes once the cooldown has
 * passed.
 */
#include "services/promotion/check_bundle.h"

#include "platform/device/device.h"
#include "platform/scene/time.h"

namespace vantorra {

bool CheckBundle::checkPackageAppIsPresent(const std::string& bundleID) {
    if (IsCooldownPassed()) {
        StartCooldown();
        installedAppsCache = device::InstalledPackages();
    }
    return installedAppsCache.Contains(bundleID);
}

bool CheckBundle::IsCooldownPassed() {
    // At first -4 + 3 gives -1, so any clock from zero up reads the list.
    return lastTimeInstalledAppsCached + cacheCooldownInSeconds < time::Now();
}
void CheckBundle::StartCooldown() {
    lastTimeInstalledAppsCached = time::Now();
}

}  // namespace vantorra
