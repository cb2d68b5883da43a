/*
 * Turns times between tick counts, calendar fields, Unix seconds and text, and supplies the clock.
 * TryParse fills a Calendar, has IsValid check it and hands it to FromCalendar; ToText goes the
 * other way through ToCalendar. The clock is the machine's until the first Advance, and from then
 * on the value kept in steppedNow.
 */
#include "platform/base/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/base/strings.h"

namespace vantorra {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kTicksPerDay = Duration::kTicksPerSecond * 86'400;
constexpr std::int64_t kUnixEpochDay = 719'162;
constexpr std::int64_t kUnixEpochTicks = kUnixEpochDay * kTicksPerDay;
// Ten thousand years: sums of a few such durations still fit.
constexpr double kLongestSeconds = 3.2e11;

std::optional<DateTime> steppedNow;

chrono::year_month_day DateOf(const DateTime::Calendar& calendar) {
    return chrono::year(calendar.year) / calendar.month / calendar.day;
}

// The ranges are tested first, so DateOf gets only small numbers; its ok() then refuses days that
// the month lacks, such as 30 February.
bool IsValid(const DateTime::Calendar& at) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    return within(at.year, 1, 9999) && within(at.month, 1, 12) && within(at.day, 1, 31) && DateOf(at).ok() &&
           within(at.hour, 0, 23) && within(at.minute, 0, 59) && within(at.second, 0, 59);
}

}  // namespace

// NaN would pass through the clamp and has no whole number to round to, so it becomes zero. The
// clamp comes before the rounding: 3.2e11 seconds make 3.2e18 ticks, which 64 bits still hold.
Duration Duration::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return {};
    return {std::llround(std::clamp(seconds, -kLongestSeconds, kLongestSeconds) * kTicksPerSecond)};
}

DateTime DateTime::UtcNow() {
    if (steppedNow) return *steppedNow;
    const chrono::nanoseconds sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return {kUnixEpochTicks + sinceEpoch.count() / 100};
}

DateTime DateTime::Now() {
    return UtcNow() + LocalOffset();
}

// tm_gmtoff is in seconds east of UTC: two hours ahead gives 7200, or 72,000,000,000 ticks.
Duration DateTime::LocalOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_gmtoff * Duration::kTicksPerSecond};
}

// The first call starts from the machine's time, later ones from the stored time, which then
// stands still between calls.
void DateTime::Advance(Duration step) {
    steppedNow = UtcNow() + step;
}

// Expects fields that form a real date, as nothing is checked here. 2 January 1970 is day 1 for
// chrono and day 719,163 here.
DateTime DateTime::FromCalendar(const Calendar& calendar) {
    const std::int64_t day = chrono::sys_days(DateOf(calendar)).time_since_epoch().count() + kUnixEpochDay;
    const std::int64_t second = (calendar.hour * 60 + calendar.minute) * 60 + calendar.second;
    return {day * kTicksPerDay + second * Duration::kTicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochTicks} + Duration::FromSeconds(seconds);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    const std::string line(strings::Trim(text));
    Calendar at;
    int read = 0;
    // A failed pattern may leave numbers behind, but the one that matches overwrites all three
    // fields. "26.12.2026" first puts 26 into the month, then the second pattern sets it to 12. %n
    // stores where the date ended and doesn't count towards the 3.
    if (std::sscanf(line.c_str(), "%2d/%2d/%4d%n", &at.month, &at.day, &at.year, &read) != 3 &&
        std::sscanf(line.c_str(), "%2d.%2d.%4d%n", &at.day, &at.month, &at.year, &read) != 3 &&
        std::sscanf(line.c_str(), "%4d-%2d-%2d%n", &at.year, &at.month, &at.day, &read) != 3) {
        return std::nullopt;
    }
    const char* clock = line.c_str() + read;
    // One character of any kind may part date and time. Seconds may be missing and stay 0.
    if (*clock != '\0' && std::sscanf(clock + 1, "%2d:%2d:%2d", &at.hour, &at.minute, &at.second) < 2)
        return std::nullopt;
    if (line.ends_with("AM") && at.hour == 12) at.hour = 0;
    if (line.ends_with("PM") && at.hour < 12) at.hour += 12;
    return IsValid(at) ? std::optional(FromCalendar(at)) : std::nullopt;
}

DateTime::Calendar DateTime::ToCalendar() const {
    const chrono::year_month_day date{chrono::sys_days(chrono::days(ticks / kTicksPerDay - kUnixEpochDay))};
    const Duration clock = *this - Date();
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            clock.Hours(),
            clock.Minutes(),
            clock.Seconds()};
}

double DateTime::UnixSeconds() const {
    return Duration{ticks - kUnixEpochTicks}.TotalSeconds();
}
// Cutting off the remainder gives midnight for ticks from zero up, that is from the year 1 on.
DateTime DateTime::Date() const {
    return {ticks - ticks % kTicksPerDay};
}

std::string DateTime::ToText() const {
    const Calendar at = ToCalendar();
    // Hour 0 becomes 11 % 12 + 1 = 12, and hour 13 becomes 24 % 12 + 1 = 1.
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", at.month, at.day, at.year, (at.hour + 11) % 12 + 1, at.minute,
                       at.second, at.hour < 12 ? "AM" : "PM");
}

}  // namespace vantorra
