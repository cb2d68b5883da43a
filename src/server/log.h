#pragma once

#include <functional>
#include <string_view>

namespace vantorra::server {

// Takes one line of the server's log. It is called from several threads.
using LogSink = std::function<void(std::string_view line)>;

}  // namespace vantorra::server
