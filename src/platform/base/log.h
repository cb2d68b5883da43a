#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

// The log. Any thread may write to it. Colour tags are left out of the file and the terminal.
namespace vantorra::log {

enum class Level {
    Info,
    Warning,
    Error,  // something the game's own rules call an error; it goes to the file only
    Fault,  // a raised error or a missing term or asset: counted, shown on the terminal, and it fails a play-through
};

void Write(Level level, std::string_view text);

inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}
inline void Fault(std::string_view text) {
    Write(Level::Fault, text);
}

int FaultCount();
std::string LastFault();

// Starts writing to `path`. The log of the run before is kept beside it.
void OpenFile(const std::string& path);

// Hands every line to `listener`, on the thread that writes it, until the returned number is passed to Unlisten.
int Listen(std::function<void(Level, std::string_view)> listener);
void Unlisten(int listener);

}  // namespace vantorra::log
