/*
 * Hands jobs to a fixed set of threads so that no address takes more than its share of them. Post
 * queues a job under its address, and each thread loops in Run, taking a job from Next and working
 * on it without the lock. The addresses, the ready lists and the counts are guarded by one mutex,
 * and MakeReady and Unready must be called with it held.
 */
#include "server/web/fair_workers.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/thread_name.h"

namespace vantorra::server::web {

// A share of 0 is raised to 1, as no job could ever run otherwise. There is one ready list for
// each count from 0 to share - 1: with a share of 2, an address with one job at work is in list 1,
// and with two in none.
FairWorkers::FairWorkers(std::size_t threads, std::size_t share, std::size_t mostWaiting)
    : _share(std::max<std::size_t>(1, share)), _mostWaiting(mostWaiting), _ready(_share) {
    for (std::size_t i = 0; i < threads; ++i) {
        _threads.emplace_back([this, name = fmt::format("web worker {}", i + 1)] {
            NameThisThread(name);
            Run();
        });
    }
}

bool FairWorkers::Post(const std::string& address, std::function<void()> job) {
    {
        std::unique_lock lock(_mutex);
        if (_isStopping || (_mostWaiting > 0 && _waiting >= _mostWaiting)) {
            lock.unlock();
            // What the job holds goes outside the lock.
            job = nullptr;
            return false;
        }
        const auto [found, isNew] = _addresses.try_emplace(address);
        found->second.jobs.push_back(std::move(job));
        ++_waiting;
        MakeReady(found);
    }
    _wake.notify_one();
    return true;
}

void FairWorkers::Stop() {
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _wake.notify_all();
    // The destructor calls this again after an explicit Stop; joinable skips the threads already
    // joined.
    for (std::thread& thread : _threads) {
        if (thread.joinable()) thread.join();
    }
    Addresses dropped;
    {
        const std::lock_guard lock(_mutex);
        // The lists hold iterators into the addresses, so they are emptied before the addresses
        // go.
        _ready.assign(_share, {});
        dropped.swap(_addresses);
        _waiting = 0;
    }
    // Their connections may go with them, outside the lock.
    dropped.clear();
}

void FairWorkers::MakeReady(Addresses::iterator address) {
    Address& state = address->second;
    // An address already listed keeps its place, so posting more jobs does not move it.
    if (state.isReady || state.jobs.empty() || state.working >= _share) return;
    auto& ready = _ready[state.working];
    state.readyAt = ready.insert(ready.end(), address);
    state.isReady = true;
}

// The list is found by the count at work, so this must come before that count changes.
void FairWorkers::Unready(Address& state) {
    if (!state.isReady) return;
    _ready[state.working].erase(state.readyAt);
    state.isReady = false;
}

std::optional<std::pair<FairWorkers::Addresses::iterator, std::function<void()>>> FairWorkers::Next(
    std::unique_lock<std::mutex>& lock) {
    for (;;) {
        if (_isStopping) return std::nullopt;
        for (auto& ready : _ready) {
            if (ready.empty()) continue;
            const Addresses::iterator address = ready.front();
            Address& state = address->second;
            Unready(state);
            std::function<void()> job = std::move(state.jobs.front());
            state.jobs.pop_front();
            --_waiting;
            ++state.working;
            // Goes to the end of the list for its new count, behind addresses that waited there
            // before.
            MakeReady(address);
            return std::pair(address, std::move(job));
        }
        _wake.wait(lock);
    }
}

void FairWorkers::Run() {
    std::unique_lock lock(_mutex);
    while (auto next = Next(lock)) {
        lock.unlock();
        try {
            next->second();
        } catch (...) {
            // A job answers its own failures; whatever escapes it ends that job alone.
        }
        // What the job holds is destroyed here, while the lock is still free.
        next->second = nullptr;
        lock.lock();
        Address& state = next->first->second;
        Unready(state);
        --state.working;
        MakeReady(next->first);
        // An address with a job at work is never erased, which keeps the iterator held by its
        // thread valid.
        if (state.working == 0 && state.jobs.empty()) _addresses.erase(next->first);
    }
}

}  // namespace vantorra::server::web
