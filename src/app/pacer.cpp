/*
 * Times the beats on the steady clock, which changes of the system's date do not move.
 */
#include "app/pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace vantorra {
namespace {

using Seconds = std::chrono::duration<double>;

double Now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Pacer::Pacer() : _due(Now()), _lastBeat(_due) {}

double Pacer::WaitForBeat(double period) {
    // With a period of 10 ms, a beat due at 100 but reached at 150 becomes due at 140.
    _due = std::max(_due + period, Now() - period);
    std::this_thread::sleep_for(Seconds(_due - Now()));
    const double now = Now();
    return now - std::exchange(_lastBeat, now);
}

}  // namespace vantorra
