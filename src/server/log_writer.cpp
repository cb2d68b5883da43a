/*
 * Hands lines from the calling threads to one writing thread through a bounded queue. Log appends
 * and wakes Run, which takes the whole queue at once and writes it unlocked; Flush waits until the
 * count of finished lines reaches the count taken. One mutex guards the queue, the counts and the
 * stop flag.
 */
#include "server/log_writer.h"

#include <fmt/core.h>

#include "server/thread_name.h"

namespace vantorra::server {

// The class declares _thread last, so Run starts only once the other members are built.
LogWriter::LogWriter(LogSink write, std::size_t mostWaiting)
    : _write(std::move(write)), _mostWaiting(mostWaiting), _thread([this] { Run(); }) {}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void LogWriter::Log(std::string_view line) noexcept {
    {
        const std::lock_guard lock(_mutex);
        try {
            if (_waiting.size() >= _mostWaiting) {
                ++_dropped;
                return;
            }
            _waiting.emplace_back(line);
            ++_taken;
        } catch (...) {
            ++_dropped;
            return;
        }
    }
    _wake.notify_one();
}

void LogWriter::Run() {
    NameThisThread("log");
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _isStopping || !_waiting.empty() || _dropped > 0; });
        // A stop ends the loop only when nothing is left, so the destructor's join also waits for
        // the last lines.
        if (_waiting.empty() && _dropped == 0) return;
        std::deque<std::string> lines;
        lines.swap(_waiting);
        const std::size_t count = lines.size();
        const std::size_t dropped = std::exchange(_dropped, 0);
        lock.unlock();
        try {
            for (const std::string& line : lines) {
                _write(line);
            }
            // Frees the strings before the lock is taken again.
            lines.clear();
            if (dropped > 0) {
                _write(fmt::format("{} lines of the log were dropped, as they came faster than the log took them",
                                   dropped));
            }
        } catch (...) {
            // A log that cannot take a line loses it.
        }
        lock.lock();
        // Lines lost to an exception count too; otherwise Flush would wait for them until its time
        // ran out.
        _done += count;
        _writtenWake.notify_all();
    }
}

bool LogWriter::Flush(std::chrono::milliseconds most) {
    std::unique_lock lock(_mutex);
    // Fixed here, so that lines logged during the wait do not prolong it.
    const std::uint64_t taken = _taken;
    return _writtenWake.wait_for(lock, most, [&] { return _done >= taken; });
}

}  // namespace vantorra::server
