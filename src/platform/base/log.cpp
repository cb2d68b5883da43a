/*
 * Sends each line to the log file, if one is open, and to the listeners, and prints faults on the
 * terminal. Write strips the colour tags first and does the rest under one lock, which also guards
 * the fault count, the last fault and the listener table. Lines written before OpenFile don't
 * reach the file.
 */
#include "platform/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <array>
#include <cstdio>
#include <map>
#include <mutex>

namespace vantorra::log {
namespace {

// 8 MiB; beyond that the sink starts a new file and keeps up to two older ones.
constexpr std::size_t kFileBytes = 8 << 20;
constexpr std::size_t kOlderFiles = 2;

struct State {
    // Recursive because listeners run while it is held: one that logs or asks for FaultCount takes
    // it again on the same thread. A listener that logs is called again for its own line, so it
    // has to end that chain itself.
    std::recursive_mutex mutex;
    std::unique_ptr<spdlog::logger> file;
    std::map<int, std::function<void(Level, std::string_view)>> listeners;
    // Counts up, so a number isn't given to a new listener after Unlisten.
    int nextListener = 1;
    int faultCount = 0;
    std::string lastFault;
};

// Never destroyed: other statics may log on their way out.
State& TheState() {
    static auto* state = new State;
    return *state;
}

// "<color=red>Hi</color>" gives "Hi". Each round drops a whole tag or copies one character, so an
// opening without its ">" stays as text.
std::string WithoutColourTags(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const bool isTag = text.starts_with("<color=") || text.starts_with("</color>");
        const std::size_t tagEnd = isTag ? text.find('>') : std::string_view::npos;
        if (tagEnd == std::string_view::npos) plain += text.front();
        text.remove_prefix(tagEnd == std::string_view::npos ? 1 : tagEnd + 1);
    }
    return plain;
}

}  // namespace

void Write(Level level, std::string_view text) {
    // Indexed by Level, so both must keep the same order. A level without an entry makes at()
    // throw.
    static constexpr std::array kFileLevels{spdlog::level::info, spdlog::level::warn, spdlog::level::err,
                                            spdlog::level::critical};
    State& state = TheState();
    const std::string plain = WithoutColourTags(text);
    const std::scoped_lock lock(state.mutex);
    if (state.file) state.file->log(kFileLevels.at(static_cast<std::size_t>(level)), spdlog::string_view_t(plain));
    if (level == Level::Fault) {
        // A fault in a frame callback comes again every frame.
        if (plain != state.lastFault) std::fprintf(stderr, "error: %s\n", plain.c_str());
        // Only repeats in a row stay off the terminal: A, A, B, A prints three lines but counts
        // four faults.
        state.lastFault = plain;
        ++state.faultCount;
    }
    for (const auto& [id, listener] : state.listeners) {
        // Listeners get the text with its tags, in the order they were added. The view belongs to
        // the caller of Write, so a listener that keeps the line must copy it.
        listener(level, text);
    }
}

int FaultCount() {
    const std::scoped_lock lock(TheState().mutex);
    return TheState().faultCount;
}

// Returns a copy, as another thread may replace the text once the lock is released.
std::string LastFault() {
    const std::scoped_lock lock(TheState().mutex);
    return TheState().lastFault;
}

void OpenFile(const std::string& path) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    try {
        // The file is opened while the sink is made, so a failure throws before state.file changes
        // and the run goes on. The _st sink has no lock of its own and relies on the one held here
        // and in Write.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileBytes, kOlderFiles, true);
        state.file = std::make_unique<spdlog::logger>("game", std::move(sink));
        state.file->set_pattern("%Y-%m-%d %T.%e %L %v");
        // Info is the lowest level Write uses, so each line is flushed at once and isn't lost in a
        // crash.
        state.file->flush_on(spdlog::level::info);
        // A full disk is reported by the settings store, once.
        state.file->set_error_handler([](const std::string&) {});
    } catch (const spdlog::spdlog_ex& error) {
        std::fprintf(stderr, "warning: there will be no log: %s\n", error.what());
    }
}

int Listen(std::function<void(Level, std::string_view)> listener) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    state.listeners[state.nextListener] = std::move(listener);
    return state.nextListener++;
}

void Unlisten(int listener) {
    const std::scoped_lock lock(TheState().mutex);
    TheState().listeners.erase(listener);
}

}  // namespace vantorra::log
