#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vantorra::server::rooms {

// Work for one thread that other threads post: answers that come back to a worker as messages. Posted work runs when
// the owner delivers; once the owner has closed the box, what is posted is dropped. Any thread may post.
class Mailbox {
public:
    // Called, from the posting thread, after each post: the owner wakes to deliver.
    void SetWake(std::function<void()> wake) {
        const std::scoped_lock lock(_mutex);
        _wake = std::move(wake);
    }

    void Post(std::function<void()> work) {
        const std::scoped_lock lock(_mutex);
        if (_closed) return;
        _posted.push_back(std::move(work));
        _hasMail = true;
        if (_wake) _wake();
    }

    // On the owner's thread. Work that throws is dropped, and the rest runs: `failed` is called in its catch.
    void Deliver(const std::function<void()>& failed = nullptr) {
        // Most passes of a worker find nothing, and take no lock for it.
        if (!_hasMail.load(std::memory_order_acquire)) return;
        std::vector<std::function<void()>> posted;
        {
            const std::scoped_lock lock(_mutex);
            posted.swap(_posted);
            _hasMail = false;
        }
        for (std::function<void()>& work : posted) {
            try {
                work();
            } catch (...) {
                if (failed) failed();
            }
        }
    }

    void Close() {
        const std::scoped_lock lock(_mutex);
        _closed = true;
        _wake = nullptr;
        _posted.clear();
    }

private:
    std::mutex _mutex;
    std::function<void()> _wake;
    std::vector<std::function<void()>> _posted;
    std::atomic<bool> _hasMail = false;
    bool _closed = false;
};

}  // namespace vantorra::server::rooms
