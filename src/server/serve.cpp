#include "server/serve.h"

#include <fmt/format.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "server/thread_name.h"

namespace vantorra::server {
namespace {

// What the start and the thread that waits for the stop signals tell each other.
struct Run {
    std::mutex mutex;
    std::condition_variable wake;
    // The workers open, or have opened: a stop waits for the server to be built and then ends it as usual.
    bool opening = false;
    bool stopAsked = false;
    // The start failed: the waiting thread is woken to end.
    bool startFailed = false;
    // A line has said why the server is not open yet.
    std::atomic<bool> toldWhy = false;
};

constexpr std::string_view kNotOpen = "Not open to players";

int AnySignalOf(const sigset_t& signals) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&signals, signal) == 1) return signal;
    }
    return SIGTERM;
}

// Waits for one of the signals, up to `until` when it is set; returns it, or 0 once `until` has passed.
int AwaitSignal(const sigset_t& signals, std::optional<std::chrono::steady_clock::time_point> until) {
    for (;;) {
        if (!until) {
            const int received = sigwaitinfo(&signals, nullptr);
            if (received > 0) return received;
            continue;
        }
        const auto left = std::max(std::chrono::nanoseconds(0), *until - std::chrono::steady_clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec most{.tv_sec = seconds.count(), .tv_nsec = (left - seconds).count()};
        const int received = sigtimedwait(&signals, nullptr, &most);
        if (received > 0) return received;
        if (errno == EAGAIN) return 0;
    }
}

// On a thread of its own from the start: says so once the start has been quiet too long, and hears the stop.
void Watch(Run& run, const ServeSetup& setup, const LogSink& log) {
    NameThisThread("stop");
    const auto quietUntil =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(kQuietStartSeconds));
    if (AwaitSignal(setup.stopSignals, quietUntil) == 0) {
        {
            const std::scoped_lock lock(run.mutex);
            if (!run.opening && !run.startFailed && !run.toldWhy) {
                log(fmt::format("{} until the database answers: the start has waited on it for {} s", kNotOpen,
                                kQuietStartSeconds));
            }
        }
        AwaitSignal(setup.stopSignals, std::nullopt);
    }
    std::unique_lock lock(run.mutex);
    if (run.startFailed) return;
    run.stopAsked = true;
    if (!run.opening) {
        // Held, the lock keeps the workers closed until the process has ended.
        log("Shutting down before opening to players");
        setup.endAtOnce();
    }
    run.wake.notify_all();
}

}  // namespace

int Serve(ServerOptions options, const ServeSetup& setup) {
    Run run;
    const LogSink log = [&run, told = options.log](std::string_view line) {
        if (line.starts_with(kNotOpen)) run.toldWhy = true;
        if (told) told(line);
    };
    options.log = log;
    options.mayOpen = [&run, asked = std::move(options.mayOpen)] {
        const std::scoped_lock lock(run.mutex);
        if (run.stopAsked || (asked && !asked())) return false;
        run.opening = true;
        return true;
    };
    std::thread watcher([&] { Watch(run, setup, log); });
    std::optional<Server> server;
    try {
        server.emplace(std::move(options));
    } catch (const std::exception& error) {
        {
            const std::scoped_lock lock(run.mutex);
            run.startFailed = true;
        }
        pthread_kill(watcher.native_handle(), AnySignalOf(setup.stopSignals));
        watcher.join();
        setup.failed(error.what());
        return 1;
    }
    {
        std::unique_lock lock(run.mutex);
        run.wake.wait(lock, [&] { return run.stopAsked; });
    }
    watcher.join();
    log("Shutting down");
    server.reset();
    return 0;
}

}  // namespace vantorra::server
