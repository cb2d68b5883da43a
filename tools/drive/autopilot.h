#pragma once

#include <functional>
#include <optional>

#include "platform/math/math.h"

namespace vantorra {
class VehShip;
}

namespace vantorra::drive {

// Flies this device's aircraft as a player would: it only moves the mouse and holds keys.
class Autopilot {
public:
    struct Guns {
        bool cannon = true;
        bool missiles = true;
    };
    // None while there is nowhere to go.
    using Destination = std::function<std::optional<Vec3>()>;

    static constexpr float kArrivalDistance = 10;

    // Hunts the nearest enemy, whether it flies, floats or stands.
    static Autopilot Attacking(Guns guns);
    static Autopilot FlyingTo(Destination destination);
    // Centres the mouse and releases the keys.
    static void LetGo();

    // Call before every frame.
    void Fly();

private:
    Autopilot(Destination destination, std::optional<Guns> guns) : _destination(std::move(destination)), _guns(guns) {}

    void Attack(const VehShip& vehicle, Vec3 target) const;
    static void Travel(const VehShip& vehicle, Vec3 goal);

    Destination _destination;
    std::optional<Guns> _guns;
    bool _hasControls = false;
};

}  // namespace vantorra::drive
