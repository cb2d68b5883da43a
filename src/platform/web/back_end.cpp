#include "platform/web/back_end.h"

#include "platform/web/exchanges.h"
#include "protocol/transport.h"

namespace vantorra::web {
namespace {

constexpr int kPatienceMilliseconds = 50;
constexpr double kDrainSeconds = 1;

protocol::Address server;
bool isLockstep = false;

}  // namespace

const protocol::Address& Server() {
    return server;
}

void SetServer(protocol::Address address) {
    server = std::move(address);
    ForgetReachability();
}

std::string ServerUrl(std::string_view pathOrUrl) {
    return pathOrUrl.starts_with('/') ? server.Url(pathOrUrl) : std::string(pathOrUrl);
}

void Pump() {
    bool isPending = AdvanceRequests(0);
    isPending = AdvanceTimeQueries(0) || isPending;
    // Every exchange has a time-out, so the waiting ends.
    while (isLockstep && isPending) {
        isPending = AdvanceRequests(kPatienceMilliseconds) || AdvanceTimeQueries(kPatienceMilliseconds);
    }
    AdvanceReachability();
}

void SetLockstep(bool lockstep) {
    isLockstep = lockstep;
}

void Drain() {
    const double deadline = protocol::SteadySeconds() + kDrainSeconds;
    bool isPending = AdvanceRequests(0);
    while (isPending && protocol::SteadySeconds() < deadline) {
        isPending = AdvanceRequests(kPatienceMilliseconds);
    }
    CancelRequests();
}

}  // namespace vantorra::web
