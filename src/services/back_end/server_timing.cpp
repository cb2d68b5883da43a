/*
 * Fetches the time from one of two sources and then keeps it moving. OnStart sets up the
 * five-second tick and starts the first check; both check routines end in Adopt, which records
 * either a time or an error. Tick reads the two flags to choose between advancing the time,
 * waiting for a running check and trying again. A failed check is therefore repeated at a tick and
 * not at once.
 */
#include "services/back_end/server_timing.h"

#include <cstring>

#include "core/helpers/timed_update.h"
#include "core/singleton.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"
#include "platform/web/time_query.h"
#include "protocol/web.h"

namespace vantorra {
namespace {

constexpr float kTickSeconds = 5;
constexpr float kNtpTimeoutSeconds = 3;
constexpr int kErrorsBeforeSwap = 3;
constexpr std::int64_t kTicksPerMillisecond = Duration::kTicksPerSecond / 1000;

// NTP sends its words with the highest byte first, so a little-endian machine has to swap them:
// the bytes 00 00 00 01 load as 0x01000000 and become 1. The copy avoids a misaligned read. The
// caller must have checked that four bytes follow the offset.
std::uint64_t NetworkWordAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof(word));
    return std::endian::native == std::endian::little ? ServerTiming::SwapEndianness(word) : word;
}

}  // namespace

REGISTER_COMPONENT(ServerTiming);

void ServerTiming::Describe(Type<ServerTiming>& type) {
    DESCRIBE_FIELDS(phpController, ntpServer, ntpPort, useNTC);
    DESCRIBE_OPERATIONS(CheckTime);
    DESCRIBE_PROPERTIES(isInitilized, isError, errorCount);
}

ServerTiming::ServerTiming() = default;

ServerTiming::~ServerTiming() = default;

void ServerTiming::OnCreate() {
    PublishForTheRun(instance, *this);
}

void ServerTiming::OnStart() {
    // Has to exist before the first OnFrame, which uses it without a check.
    timedUpdate = std::make_unique<TimedUpdate>(kTickSeconds, std::function<void()>([this] { Tick(); }));
    CheckTime();
}

void ServerTiming::OnFrame() {
    timedUpdate->Update();
}

DateTime ServerTiming::FromUnixTime(std::int64_t unixTime) {
    return DateTime::FromUnixSeconds(static_cast<double>(unixTime));
}

std::int64_t ServerTiming::ToUnixTime(DateTime date) {
    // Rounds to the nearest second instead of cutting off: 10.6 gives 11.
    return std::llrint(date.UnixSeconds());
}

std::uint32_t ServerTiming::SwapEndianness(std::uint64_t x) {
    // The cast drops the upper 32 bits, then the bytes turn round: 0x11223344 becomes 0x44332211.
    return __builtin_bswap32(static_cast<std::uint32_t>(x));
}

std::optional<DateTime> ServerTiming::GetNetworkTime(std::string_view reply) {
    if (reply.size() < protocol::kNtpPacketBytes) return std::nullopt;
    const std::uint64_t seconds = NetworkWordAt(reply, protocol::kNtpTransmitOffset);
    const std::uint64_t fraction = NetworkWordAt(reply, protocol::kNtpTransmitOffset + sizeof(std::uint32_t));
    // Two zero words mean that the sender set no time, so they must not be read as the year 1900.
    if (seconds == 0 && fraction == 0) return std::nullopt;

    // The fraction counts units of 1/2^32 second: 0x80000000 * 1000 >> 32 is 500 milliseconds. The
    // product needs more than 32 bits, which is why the words are held in 64.
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000 + (fraction * 1000 >> 32));
    const DateTime ntpEpoch = DateTime::FromCalendar({.year = 1900});
    return ntpEpoch + Duration{milliseconds * kTicksPerMillisecond} + DateTime::LocalOffset();
}

void ServerTiming::CheckTime() {
    // Stops Tick from advancing the old time while the check runs; dateTime itself keeps its last
    // value until Adopt replaces it.
    isInitilized = false;
    StartRoutine(useNTC ? CheckNTP() : CheckPHP());
}

Routine ServerTiming::CheckNTP() {
    // Host and port fall back separately, so either can be set alone.
    const web::TimeQuery query(ntpServer.empty() ? web::Server().host : ntpServer,
                               ntpPort == 0 ? web::Server().TimePort() : ntpPort, kNtpTimeoutSeconds);
    co_await query;
    Adopt("NTP", GetNetworkTime(query.Reply()));
}

Routine ServerTiming::CheckPHP() {
    const web::Request request = web::Get(phpController + "?action=getservertime");
    co_await request;
    if (request.Failed()) log::Error(request.Error());
    // A body that is not a number counts as a failure, just like a failed request.
    const std::optional<int> seconds = request.Failed() ? std::nullopt : strings::TryParseInt(request.Body());
    Adopt("PHP", seconds ? std::optional(FromUnixTime(*seconds)) : std::nullopt);
}

void ServerTiming::Adopt(const char* source, std::optional<DateTime> answer) {
    isError = !answer;
    if (isError) return;
    dateTime = *answer;
    isInitilized = true;
    log::Info(fmt::format("Check time from {}. Time set to {}", source, dateTime.ToText()));
}

void ServerTiming::Tick() {
    if (isInitilized) {
        dateTime = dateTime + Duration::FromSeconds(kTickSeconds);
        return;
    }
    // Neither flag set means that a check is still running, and a second must not be started
    // beside it.
    if (!isError) return;

    log::Info(fmt::format("<color=red>Error n{} while getting server time</color>", ++errorCount));
    // Compared for equality so that the source changes once. Errors 1 and 2 retry the same source,
    // errors 3 and 4 lead to checks of the other one, and from error 5 on Tick starts no more.
    if (errorCount == kErrorsBeforeSwap) {
        useNTC = !useNTC;
        log::Info(fmt::format("<color=red>Swapping useNTC flag. New flag is {}</color>", Value(useNTC).ToText()));
    }
    if (errorCount > MAX_ERROR_COUNT) return;
    // Cleared before the new check, or the next tick would count the same error again while the
    // answer is awaited.
    isError = false;
    CheckTime();
}

}  // namespace vantorra
