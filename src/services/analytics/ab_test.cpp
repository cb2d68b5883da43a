/*
 * Draws a test group for the device, stores it in the player preferences and reads it back on
 * later runs, and also wraps an MD5 helper.
 */
#include "services/analytics/ab_test.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "platform/base/strings.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr const char* kGroupKey = "abtest";

}  // namespace

REGISTER_COMPONENT(ABTest);

void ABTest::Describe(Type<ABTest>& type) {
    DESCRIBE_FIELDS(availableNumbers, canRewriteOld);
    DESCRIBE_PROPERTIES(currentNumber);
}

void ABTest::OnCreate() {
    if (!PublishForTheRun(Instance, *this)) return;
    currentNumber = PlayerPrefsExtended::GetInt(kGroupKey);
    // Without groups the stored number stands, and front() below needs a list that is not empty.
    if (availableNumbers.empty()) return;

    // With groups 5 and 6, a stored 2 is drawn again if canRewriteOld is set and kept if not; a
    // stored 5 stays either way.
    const bool isOutdated = canRewriteOld && currentNumber < availableNumbers.front();
    if (currentNumber != 0 && !isOutdated) return;
    currentNumber = availableNumbers[Random().Range(0, availableNumbers.Count())];
    PlayerPrefsExtended::SetInt(kGroupKey, currentNumber);
}

std::string Md5::Md5Sum(std::string_view strToEncrypt) {
    return strings::Md5Hex(strToEncrypt);
}

}  // namespace vantorra
