/*
 * Keeps a verdict on whether the game's server answers, by fetching a known path and comparing the
 * reply. Nothing is sent until someone asks; from then on AdvanceReachability judges a finished
 * probe, sets the time of the next one and starts it when due.
 */
#include "platform/web/reachability.h"

#include <optional>

#include "platform/scene/time.h"
#include "platform/web/exchanges.h"
#include "platform/web/request.h"
#include "protocol/web.h"

namespace vantorra::web {
namespace {

constexpr float kProbeTimeoutSeconds = 5;
constexpr float kSecondsBetweenGoodProbes = 60;
constexpr float kSecondsBetweenFailedProbes = 4;

struct Verifier {
    bool isWanted = false;
    Reachability verdict = Reachability::Pending;
    std::optional<Request> probe;
    float nextProbeAt = 0;
};

Verifier verifier;

}  // namespace

Reachability GetReachability() {
    if (!verifier.isWanted) VerifyAgain();
    return verifier.verdict;
}

void VerifyAgain() {
    verifier.isWanted = true;
    // A probe already under way serves this call too, so there is at most one.
    if (!verifier.probe) verifier.probe = Get(protocol::kProbePath, {.timeout = kProbeTimeoutSeconds});
}

void AdvanceReachability() {
    if (!verifier.isWanted) return;
    if (!verifier.probe) {
        if (time::RealNow() >= verifier.nextProbeAt) VerifyAgain();
        return;
    }
    if (!verifier.probe->IsDone()) return;
    // The body is compared, since a hotel's login page answers every address with success.
    const bool answered = !verifier.probe->Failed() && verifier.probe->Body() == protocol::kProbeReply;
    verifier.verdict = answered ? Reachability::Verified : Reachability::Offline;
    // After a success at 100 s the next probe starts at 160 s, after a failure at 104 s.
    verifier.nextProbeAt = time::RealNow() + (answered ? kSecondsBetweenGoodProbes : kSecondsBetweenFailedProbes);
    verifier.probe.reset();
}

void ForgetReachability() {
    // The verdict is Pending again, and a reply to the old probe is no longer read.
    verifier = {};
}

}  // namespace vantorra::web
