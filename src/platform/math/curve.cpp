/*
 * Evaluates a curve by finding the first key later than the given time and blending from the key
 * before it, which needs keys sorted by time.
 */
#include "platform/math/curve.h"

#include <algorithm>

#include "platform/math/math.h"

namespace vantorra {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (after == keys.begin()) return after->value;
    const Key& before = *(after - 1);
    if (after == keys.end()) return before.value;
    return math::Lerp(before.value, after->value, math::InverseLerp(before.time, after->time, time));
}

}  // namespace vantorra
