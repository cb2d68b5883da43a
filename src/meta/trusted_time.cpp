/*
 * Reads the clock that ServerTiming holds and passes its time on only once that clock exists and
 * is initialised.
 */
#include "meta/trusted_time.h"

#include "platform/web/reachability.h"
#include "services/back_end/server_timing.h"

namespace vantorra::trusted_time {

std::optional<DateTime> Now() {
    const Ref<ServerTiming> clock = ServerTiming::instance;
    return clock && clock->isInitilized ? std::optional(clock->dateTime) : std::nullopt;
}

bool IsVerified() {
    return web::IsVerified() && Now();
}

}  // namespace vantorra::trusted_time
