/*
 * Holds the address of the game's server and moves everything that talks to it along, once per
 * Pump. Requests go before reachability, so a probe that ends in this Pump is also judged in it,
 * and an untrusted certificate noted on the way is told last. The state is plain globals without
 * locks.
 */
#include "platform/web/back_end.h"

#include <optional>

#include "platform/web/exchanges.h"
#include "protocol/transport.h"

namespace vantorra::web {
namespace {

constexpr int kPatienceMilliseconds = 50;
constexpr double kDrainSeconds = 1;

protocol::Address server;
bool isLockstep = false;

std::function<void(const std::string&)> onUntrustedServer;
bool isUntrustTold = false;
std::optional<std::string> untrustReason;

// Outside the library's calls, since the receiver may wait for the player.
void TellUntrust() {
    if (!untrustReason) return;
    // Taken and cleared before the call, so that a receiver that pumps again is not told twice.
    const std::string reason = std::move(*untrustReason);
    untrustReason.reset();
    isUntrustTold = true;
    if (onUntrustedServer) onUntrustedServer(reason);
}

}  // namespace

const protocol::Address& Server() {
    return server;
}

void SetServer(protocol::Address address) {
    server = std::move(address);
    isUntrustTold = false;
    untrustReason.reset();
    ForgetReachability();
}

void OnUntrustedServer(std::function<void(const std::string& reason)> call) {
    onUntrustedServer = std::move(call);
}

void NoteUntrustedServer(std::string reason) {
    if (!isUntrustTold && !untrustReason) untrustReason = std::move(reason);
}

std::string ServerUrl(std::string_view pathOrUrl) {
    return pathOrUrl.starts_with('/') ? server.Url(pathOrUrl) : std::string(pathOrUrl);
}

void Pump() {
    bool isPending = AdvanceRequests(0);
    // The call stands left of the "or", so time queries advance even while requests are pending.
    isPending = AdvanceTimeQueries(0) || isPending;
    // Every exchange has a time-out, so the waiting ends.
    while (isLockstep && isPending) {
        // Time queries get their turn here once no request is pending.
        isPending = AdvanceRequests(kPatienceMilliseconds) || AdvanceTimeQueries(kPatienceMilliseconds);
    }
    AdvanceReachability();
    TellUntrust();
}

void SetLockstep(bool lockstep) {
    isLockstep = lockstep;
}

void Drain() {
    const double deadline = protocol::SteadySeconds() + kDrainSeconds;
    bool isPending = AdvanceRequests(0);
    // Each round may wait 50 ms, so the end can come slightly after the deadline.
    while (isPending && protocol::SteadySeconds() < deadline) {
        isPending = AdvanceRequests(kPatienceMilliseconds);
    }
    CancelRequests();
}

}  // namespace vantorra::web
