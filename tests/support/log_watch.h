#pragma once

#include <string>
#include <vector>

#include "platform/base/log.h"

namespace vantorra {

// Keeps what is logged while it lives.
class LogWatch {
public:
    LogWatch() : _listener(log::Listen([this](log::Level, std::string_view line) { _lines.emplace_back(line); })) {}
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    ~LogWatch() { log::Unlisten(_listener); }

    // The number of lines that hold `piece`.
    int Count(std::string_view piece) const {
        int count = 0;
        for (const std::string& line : _lines) {
            if (line.find(piece) != std::string::npos) ++count;
        }
        return count;
    }

private:
    std::vector<std::string> _lines;
    int _listener;
};

}  // namespace vantorra
