#pragma once

#include <array>

#include "platform/relay/view.h"

namespace vantorra {

struct NetworkPosition {
    // When it was sent and when it arrived, in network time.
    double Ts = 0;
    double CreationTime = 0;
    Vec3 Pos;
    Quat Rot;
};

// Names the object whose pose an interpolator sets.
struct AttAcessor {
    Ref<SceneObject> m_t;
};

// Shows a remote object a little in the past, between two received poses, instead of chasing the newest one.
// A streamed component hands it every packet, a position and a rotation, and lets it place the object once a frame.
class CasualTransformInterpolator {
public:
    void ReadState(const List<Value>& values, const relay::CallInfo& info);
    void Interpolate(const AttAcessor& accessor) const { Interpolate(*accessor.m_t); }
    void Interpolate(SceneObject& object) const { Interpolate(object, Relay().NetworkTime()); }
    void Interpolate(SceneObject& object, double networkTime) const;

private:
    static constexpr int kSamples = 20;

    // The newest is first.
    std::array<NetworkPosition, kSamples> m_positions{};
    int m_count = 0;
};

}  // namespace vantorra
