#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vantorra::server {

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
        if (_wake) _wake();
    }

    // On the owner's thread.
    void Deliver() {
        std::vector<std::function<void()>> posted;
        {
            const std::scoped_lock lock(_mutex);
            posted.swap(_posted);
        }
        for (std::function<void()>& work : posted) {
            work();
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
    bool _closed = false;
};

}  // namespace vantorra::server
