/*
 * Keeps the latest twenty received poses, newest first, and draws the object 0.4 seconds behind
 * network time. ReadState fills the array, and Interpolate only reads it. The search relies on
 * send times that fall from front to back.
 */
#include "net/casual_transform_interpolator.h"

namespace vantorra {
namespace {

constexpr float kDelaySeconds = 0.4F;
// How long the newest pose is held when no other follows.
constexpr float kHoldSeconds = 0.7F;
constexpr double kShortestSpanSeconds = 0.0001;

}  // namespace

void CasualTransformInterpolator::ReadState(const List<Value>& values, const relay::CallInfo& info) {
    const NetworkPosition sample{info.time, Relay().NetworkTime(), values[0].AsVector(), values[1].AsRotation()};
    std::shift_right(m_positions.begin(), m_positions.end(), 1);
    m_positions.front() = sample;
    m_count = std::min(m_count + 1, kSamples);
}

void CasualTransformInterpolator::Interpolate(SceneObject& object, double networkTime) const {
    if (m_count == 0) return;
    const double renderTime = networkTime - kDelaySeconds;
    const NetworkPosition& newest = m_positions.front();
    if (renderTime >= newest.Ts) {
        // After 0.7 seconds without a newer pose the object is left alone, so other code can move
        // it.
        if (static_cast<float>(renderTime - newest.Ts) >= kHoldSeconds) return;
        object.SetPosition(newest.Pos);
        object.SetRotation(newest.Rot);
        return;
    }

    // With poses sent at 10.0 and 9.9 and the time at 10.35, renderTime is 9.95, index stops at 1
    // and share is 0.5.
    int index = 0;
    while (index < m_count - 1 && m_positions[index].Ts > renderTime) {
        ++index;
    }
    const NetworkPosition& older = m_positions[index];
    const NetworkPosition& newer = m_positions[std::max(index - 1, 0)];
    const double span = newer.Ts - older.Ts;
    // A single pose is both older and newer, and share 0 avoids dividing by its zero span.
    const float share = span > kShortestSpanSeconds ? static_cast<float>((renderTime - older.Ts) / span) : 0;
    object.SetPosition(math::Lerp(older.Pos, newer.Pos, share));
    object.SetRotation(math::Slerp(older.Rot, newer.Rot, share));
}

}  // namespace vantorra
