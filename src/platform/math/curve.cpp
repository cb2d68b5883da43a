#include "platform/math/curve.h"

#include "platform/content/node.h"

namespace vantorra {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto after = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    if (after == keys.begin()) return after->value;
    const Key& before = *(after - 1);
    if (after == keys.end()) return before.value;
    return math::Lerp(before.value, after->value, math::InverseLerp(before.time, after->time, time));
}

Curve Curve::FromContent(const content::Node& node) {
    if (node.IsScalar()) return {{{0, node.Float()}}};
    Curve curve;
    for (const content::Node& item : node.Items()) {
        if (!item.IsList()) item.Fail("expected [time, value]");
        const Vec2 key = item.Vector2();
        if (!curve.keys.empty() && key.x < curve.keys.back().time) item.Fail("the times of a curve must rise");
        curve.keys.push_back({key.x, key.y});
    }
    return curve;
}

}  // namespace vantorra
