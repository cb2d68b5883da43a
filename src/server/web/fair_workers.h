#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantorra::server::web {

// Runs jobs on threads of its own, and shares them fairly among the addresses that the jobs are for: one address has at
// most `share` of the threads at once, and a thread that comes free takes the next job of the address that has the
// fewest at work, of those the one that has waited longest. So the further jobs of a busy address wait their turn
// without taking the places of others'.
class FairWorkers {
public:
    // At most `mostWaiting` jobs wait for a thread at once, or any number when 0.
    FairWorkers(std::size_t threads, std::size_t share, std::size_t mostWaiting = 0);
    ~FairWorkers() { Stop(); }

    FairWorkers(const FairWorkers&) = delete;
    FairWorkers& operator=(const FairWorkers&) = delete;

    // Any thread may call. False, and the job is dropped, when as many wait as may or when stopping.
    bool Post(const std::string& address, std::function<void()> job);

    // Waits for the jobs at work; those still waiting are dropped.
    void Stop();

private:
    struct Address;
    using Addresses = std::map<std::string, Address>;
    struct Address {
        std::deque<std::function<void()>> jobs;
        std::size_t working = 0;
        // In the list of those ready at its number of jobs at work.
        bool isReady = false;
        std::list<Addresses::iterator>::iterator readyAt;
    };

    // Lists an address that has jobs waiting and room for one more at work.
    void MakeReady(Addresses::iterator address);
    void Unready(Address& state);
    // The next job, or nothing once stopping; the address is counted at work.
    std::optional<std::pair<Addresses::iterator, std::function<void()>>> Next(std::unique_lock<std::mutex>& lock);
    void Run();

    const std::size_t _share;
    const std::size_t _mostWaiting;
    std::size_t _waiting = 0;
    std::mutex _mutex;
    std::condition_variable _wake;
    Addresses _addresses;
    // By how many jobs each has at work, the fewest first; in each, the one that has waited longest first.
    std::vector<std::list<Addresses::iterator>> _ready;
    bool _isStopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace vantorra::server::web
