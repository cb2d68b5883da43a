#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "server/log.h"

namespace vantorra::server {

// Writes the lines of the server's log on a thread of its own, so that no thread that serves players waits on whoever
// reads the log: a full pipe, a paused terminal or a slow journal holds up only this thread. At most `mostWaiting`
// lines wait; those beyond are dropped and counted, and one line says how many once the log takes lines again.
class LogWriter {
public:
    // `write` may block; it is called on the writer's thread alone.
    explicit LogWriter(LogSink write, std::size_t mostWaiting = 4096);
    // Writes what waits, then ends.
    ~LogWriter();

    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Any thread may call; it never waits for the writing.
    void Log(std::string_view line) noexcept;
    // Waits until the lines told before have been written, or `most` has passed; returns whether they were.
    bool Flush(std::chrono::milliseconds most);
    // A sink that logs here, for as long as this lives.
    LogSink Sink() {
        return [this](std::string_view line) { Log(line); };
    }

private:
    void Run();

    const LogSink _write;
    const std::size_t _mostWaiting;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _writtenWake;
    std::deque<std::string> _waiting;
    // Lines taken, and those of them written or lost, since the start.
    std::uint64_t _taken = 0;
    std::uint64_t _done = 0;
    std::size_t _dropped = 0;
    bool _isStopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
