#pragma once

namespace vantorra::web {

enum class Reachability { Offline, Pending, Verified };

// Whether the game's server answers its probe, so that a local network counts as online. The first question starts
// the probing, which then repeats by itself.
Reachability GetReachability();
inline bool IsVerified() {
    return GetReachability() == Reachability::Verified;
}
// False only once a probe has failed, until one succeeds again.
inline bool IsReachable() {
    return GetReachability() != Reachability::Offline;
}
// Probes again at once.
void VerifyAgain();

}  // namespace vantorra::web
