/*
 * Counts the time spent disconnected and tries to connect whenever more than a second has
 * gathered.
 */
#include "net/redial.h"

#include <stdexcept>

#include "net/custom_properties.h"
#include "platform/base/log.h"
#include "platform/relay/client.h"
#include "platform/scene/time.h"

namespace vantorra {
namespace {

constexpr float kSecondsBetweenAttempts = 1;

}  // namespace

void Redial::Update() {
    if (Relay().GetLink() != relay::Link::Disconnected) return;
    _time += time::Delta();
    if (_time <= kSecondsBetweenAttempts) return;
    // Reset before the attempt, so that one that throws is also followed by a full wait.
    _time = 0;
    try {
        Relay().Connect(kGameVersion);
    } catch (const std::runtime_error& error) {
        log::Error(error.what());
    }
}

}  // namespace vantorra
