#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/math/math.h"
#include "platform/math/random.h"

namespace vantorra {
class VehShip;
}

namespace vantorra::drive {

// Flies this device's aircraft as a player would: it only moves the mouse and holds keys. It sees at once and aims
// perfectly, unless it flies as a newcomer: then it sees what was there a moment ago, its hand moves the mouse no
// faster and no further than a person's, its aim wanders, and it clicks for missiles when it happens to think of it.
class Autopilot {
public:
    struct Guns {
        bool cannon = true;
        bool missiles = true;
    };
    // None while there is nowhere to go.
    using Destination = std::function<std::optional<Vec3>()>;

    static constexpr float kArrivalDistance = 10;
    // How long a newcomer takes to answer to what it sees.
    static constexpr float kReactionSeconds = 0.3F;

    // Hunts the nearest enemy, whether it flies, floats or stands.
    static Autopilot Attacking(Guns guns);
    static Autopilot FlyingTo(Destination destination);
    // The same with a person's limits. The seed gives its slips.
    Autopilot AsNewcomer(std::uint64_t seed) &&;
    // Centres the mouse and releases the keys.
    static void LetGo();

    // Call before every frame.
    void Fly();

private:
    // What the pilot would do about what it sees now.
    struct Intent {
        // The degrees of yaw and pitch that are still to be turned.
        Vec2 error;
        bool forward = false;
        bool back = false;
        bool down = false;
        // A target is locked, in range and in sight.
        bool canFire = false;
    };
    struct Newcomer {
        RandomSource random;
        // The intents of the last moments, the oldest first, with the time that each was formed.
        std::deque<std::pair<float, Intent>> seen;
        float clock = 0;
        Vec2 hand;
        Vec2 handSpeed;
        Vec2 wander;
        // When it clicks for a missile next, once it has decided to; and when it may think of one again.
        std::optional<float> missileClick;
        float missileRest = 0;

        // Forgets what it saw and was about to do, and lets the mouse rest in the middle.
        void Rest();
    };

    Autopilot(Destination destination, std::optional<Guns> guns) : _destination(std::move(destination)), _guns(guns) {}

    Intent Attack(const VehShip& vehicle, Vec3 target) const;
    static std::optional<Intent> Travel(const VehShip& vehicle, Vec3 goal);
    void Obey(const VehShip& vehicle, const Intent& intent) const;
    void ObeyLate(const VehShip& vehicle, const Intent& intent);

    Destination _destination;
    std::optional<Guns> _guns;
    std::optional<Newcomer> _newcomer;
    bool _hasControls = false;
};

}  // namespace vantorra::drive
