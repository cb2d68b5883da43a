#pragma once

#include <string>

namespace vantorra::server {

// Names the calling thread as `top -H` and /proc/PID/task/*/comm show it; the system keeps the first 15 bytes. A
// name that cannot be set leaves the thread with the program's.
void NameThisThread(const std::string& name) noexcept;

}  // namespace vantorra::server
