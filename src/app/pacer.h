#pragma once

namespace vantorra {

// Holds a loop to a steady beat. A loop that falls far behind does not rush to catch up.
class Pacer {
public:
    Pacer();

    // Sleeps until one period after the last beat, and gives the seconds that have really passed since it.
    double WaitForBeat(double period);

private:
    double _due;
    double _lastBeat;
};

}  // namespace vantorra
