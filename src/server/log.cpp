/*
 * Wraps a sink so that it passes a limited number of lines a minute, and turns the current
 * exception or a client's name into text for a log. The sink from CapLines hands its lines to a
 * shared Capped, whose Tell counts under a mutex and writes after releasing it.
 */
#include "server/log.h"

#include <fmt/core.h>

#include <boost/core/demangle.hpp>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <typeinfo>
#include <utility>

namespace vantorra::server {
namespace {

constexpr double kMinuteSeconds = 60;

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Capped {
    LogSink log;
    int linesAMinute;
    std::function<double()> now;
    std::mutex mutex;
    double minuteFrom = 0;
    bool started = false;
    int told = 0;
    long untold = 0;

    void Tell(std::string_view line) noexcept {
        try {
            std::string shown;
            {
                // The lock covers the counting alone, so a slow sink does not block other callers
                // here; in return, lines of two threads may reach it at once or out of order.
                const std::scoped_lock lock(mutex);
                const double at = now();
                // A minute begins with a line, not on the clock. With a cap of 2, five quick lines
                // pass two and count three, which the first line of the next minute reports.
                if (!started || at - minuteFrom >= kMinuteSeconds) {
                    started = true;
                    minuteFrom = at;
                    told = 0;
                }
                if (told >= linesAMinute) {
                    ++untold;
                    return;
                }
                ++told;
                shown = line;
                if (untold > 0) shown += fmt::format(" ({} more such lines were not logged)", std::exchange(untold, 0));
            }
            log(shown);
        } catch (...) {
            // A log that cannot take a line loses it.
        }
    }
};

}  // namespace

LogSink CapLines(LogSink log, int linesAMinute, std::function<double()> now) {
    auto capped = std::make_shared<Capped>();
    capped->log = std::move(log);
    capped->linesAMinute = linesAMinute;
    capped->now = now ? std::move(now) : std::function<double()>(SteadyNow);
    // A std::function must be copyable and a mutex is not, so copies of the sink share one Capped
    // and its counts.
    return [capped](std::string_view line) { capped->Tell(line); };
}

std::string CurrentFailureKind() noexcept {
    try {
        try {
            // Rethrows the exception being handled to learn its type; with none being handled,
            // this would end the process.
            throw;
        } catch (const std::bad_alloc&) {
            return "bad_alloc";
        } catch (const std::exception& error) {
            return fmt::format("{}: {}", boost::core::demangle(typeid(error).name()), error.what());
        } catch (...) {
            return "an exception of no standard type";
        }
    } catch (...) {
        // Even the words of the failure found no room.
        return {};
    }
}

std::string Printable(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a newline shows as \x0a, while a name that spells out
        // those four characters shows as \x5cx0a. Bytes from 0x80 up pass unchanged.
        shown +=
            byte < 0x20 || byte == 0x7F || c == '"' || c == '\\' ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return shown;
}

}  // namespace vantorra::server
