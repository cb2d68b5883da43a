#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorra {

// A signed length of time, counted in ticks of 100 ns.
struct Duration {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    std::int64_t ticks = 0;

    static Duration FromSeconds(double seconds);
    static Duration FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static Duration FromHours(double hours) { return FromMinutes(hours * 60); }
    static Duration FromDays(double days) { return FromHours(days * 24); }

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalMinutes() / 60; }
    double TotalDays() const { return TotalHours() / 24; }

    // The whole pieces of "3 days, 04:05:06".
    int Days() const { return static_cast<int>(ticks / kTicksPerSecond / 86'400); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerSecond / 3'600 % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerSecond / 60 % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    Duration operator+(Duration other) const { return {ticks + other.ticks}; }
    Duration operator-(Duration other) const { return {ticks - other.ticks}; }
    auto operator<=>(const Duration&) const = default;
};

// A date and a time of day without a zone, counted in ticks from 1 January of the year 1.
struct DateTime {
    struct Calendar {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    std::int64_t ticks = 0;

    // The device's clock. When the game is stepped by hand it runs with the steps (see Advance).
    static DateTime UtcNow();
    static DateTime Now();
    static Duration LocalOffset();
    // Detaches the device's clock from the machine's and moves it on.
    static void Advance(Duration step);

    static DateTime FromCalendar(const Calendar& calendar);
    static DateTime FromUnixSeconds(double seconds);
    // Reads "12/26/2026 1:05:09 PM", "26.12.2026 13:05:09" and "2026-12-26 13:05:09"; the time may be left out.
    static std::optional<DateTime> TryParse(std::string_view text);

    Calendar ToCalendar() const;
    double UnixSeconds() const;
    // Midnight of the same day.
    DateTime Date() const;
    // As in "12/26/2026 1:05:09 PM".
    std::string ToText() const;

    DateTime operator+(Duration step) const { return {ticks + step.ticks}; }
    DateTime operator-(Duration step) const { return {ticks - step.ticks}; }
    Duration operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

}  // namespace vantorra
