/*
 * Cuts a name to 15 bytes, because pthread_setname_np refuses a longer one instead of shortening
 * it.
 */
#include "server/thread_name.h"

#include <pthread.h>

namespace vantorra::server {

void NameThisThread(const std::string& name) noexcept {
    constexpr std::size_t kMostBytes = 15;
    char shown[kMostBytes + 1] = {};
    name.copy(shown, kMostBytes);
    pthread_setname_np(pthread_self(), shown);
}

}  // namespace vantorra::server
