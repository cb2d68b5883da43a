/*
 * Limits what clients may write: by address, over all clients together, by free disk space and by
 * the size of an account. AddressQuota is a token bucket for each address, which starts full,
 * refills steadily and keeps its own log lines few. WriteQuotas passes a write through the disk
 * check and then through its quotas in a fixed order, returning what was taken when a later quota
 * refuses. Callers give the current time, and refusals leave as BadRequest.
 */
#include "server/web/limits.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace vantorra::server::web {
namespace {

// The refusals of one quota are logged no more often, over all addresses together.
constexpr auto kLineInterval = std::chrono::minutes(1);

}  // namespace

// The capacity is the amount for a whole period, so that much may be taken at once; 60 per minute
// then refills at 1 per second. An amount of 0 or less turns the quota off.
AddressQuota::AddressQuota(std::string what, double perPeriod, Clock::duration period, LogSink log)
    : _what(std::move(what)),
      _capacity(perPeriod),
      _perSecond(perPeriod / std::chrono::duration<double>(period).count()),
      _period(period),
      _log(std::move(log)) {}

// A time before the last refill adds nothing, and never takes tokens away.
void AddressQuota::Refill(Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min(_capacity, bucket.tokens + std::max(0.0, seconds) * _perSecond);
    bucket.filled = now;
}

bool AddressQuota::Take(const std::string& address, double amount, Clock::time_point now) {
    if (_capacity <= 0) return true;
    const std::lock_guard lock(_mutex);
    const auto refill = [&](Bucket& bucket) { Refill(bucket, now); };
    // Full buckets tell nothing, so that the map holds only the addresses of late.
    if (now - _lastSweep > std::chrono::minutes(1)) {
        _lastSweep = now;
        for (auto entry = _buckets.begin(); entry != _buckets.end();) {
            refill(entry->second);
            // A bucket that is full again equals the one a new address would get, so erasing it
            // gives nobody more than before.
            entry = entry->second.tokens >= _capacity ? _buckets.erase(entry) : std::next(entry);
        }
    }
    TellLeftOutLocked(now);
    const auto [found, isNew] = _buckets.try_emplace(address, Bucket{_capacity, now});
    Bucket& bucket = found->second;
    refill(bucket);
    // A single request larger than the whole bucket could never pass; it takes the bucket whole instead.
    const double cost = std::min(amount, _capacity);
    if (bucket.tokens >= cost) {
        bucket.tokens -= cost;
        return true;
    }
    // At most one line in a period for an address, however often it is refused; TellLocked then
    // thins the lines of all addresses together.
    if (!bucket.told || now - *bucket.told >= _period) {
        bucket.told = now;
        TellLocked(address, now);
    }
    return false;
}

// Logs the refusal, or within a minute of the last line only counts it and remembers the address.
// Needs the lock held.
void AddressQuota::TellLocked(const std::string& address, Clock::time_point now) {
    if (_toldAt && now - *_toldAt < kLineInterval) {
        ++_leftOut;
        _lastLeftOut = address;
        return;
    }
    _toldAt = now;
    std::string line = fmt::format("Refused {} beyond the limit to {}", _what, address);
    if (_leftOut > 0) line += fmt::format(" ({} more such lines were not logged)", std::exchange(_leftOut, 0));
    _log(line);
}

void AddressQuota::TellLeftOutLocked(Clock::time_point now) {
    // A line is only left out after one was logged, so _toldAt is set whenever _leftOut is above
    // 0.
    if (_leftOut == 0 || now - *_toldAt < kLineInterval) return;
    // The last address left out now gets a line of its own and must not be counted among the rest:
    // with 3 left out, the line names that address and speaks of 2 more.
    --_leftOut;
    TellLocked(_lastLeftOut, now);
}

// Brings out a line that was left out without waiting for the next Take.
void AddressQuota::TellDue(Clock::time_point now) {
    if (_capacity <= 0) return;
    const std::lock_guard lock(_mutex);
    TellLeftOutLocked(now);
}

void AddressQuota::GiveBack(const std::string& address, double amount, Clock::time_point now) {
    if (_capacity <= 0) return;
    const std::lock_guard lock(_mutex);
    const auto found = _buckets.find(address);
    // An address without a bucket counts as full, so there is nothing to return.
    if (found == _buckets.end()) return;
    Bucket& bucket = found->second;
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    // The refill and the returned amount are capped together. This also suits a request larger
    // than the bucket, which took only the capacity: returning its full amount just fills the
    // bucket again.
    bucket.tokens = std::min(_capacity, bucket.tokens + std::max(0.0, seconds) * _perSecond + amount);
    bucket.filled = now;
}

// The folder is kept by value, so the function may outlive the caller's string. An error gives
// nothing, which is distinct from 0 bytes free.
FreeSpace FreeSpaceOf(std::string folder) {
    return [folder = std::move(folder)]() -> std::optional<std::uintmax_t> {
        std::error_code error;
        const std::filesystem::space_info space = std::filesystem::space(folder, error);
        if (error) return std::nullopt;
        return space.available;
    };
}

// The part of the bucket that is left, from 0 to 1; an unknown address or a quota turned off gives
// 1.
double AddressQuota::Share(const std::string& address, Clock::time_point now) {
    if (_capacity <= 0) return 1;
    const std::lock_guard lock(_mutex);
    const auto found = _buckets.find(address);
    if (found == _buckets.end()) return 1;
    Refill(found->second, now);
    return found->second.tokens / _capacity;
}

// The quota over all clients gets a sink that drops its lines, because Take logs the change of
// that state itself.
WriteQuotas::WriteQuotas(const WebLimits& limits, LogSink log, FreeSpace freeSpace)
    : _accountBytes(limits.accountBytes),
      _allWrittenBytes(limits.allWrittenBytesPerHour),
      _freeDiskBytes(limits.freeDiskBytes),
      _log(log),
      _freeSpace(std::move(freeSpace)),
      _accounts("account creations", limits.accountsPerHour, std::chrono::hours(1), log),
      _writes("writes", limits.writesPerMinute, std::chrono::minutes(1), log),
      _writtenBytes("written bytes", static_cast<double>(limits.writtenBytesPerHour), std::chrono::hours(1), log),
      _allWritten("written bytes of all clients", static_cast<double>(limits.allWrittenBytesPerHour),
                  std::chrono::hours(1), [](std::string_view) {}) {}

void WriteQuotas::TakeAccount(const WebRequest& request, Clock::time_point now) {
    Take(request, true, now);
}

void WriteQuotas::TakeWrite(const WebRequest& request, Clock::time_point now) {
    Take(request, false, now);
}

void WriteQuotas::RequireFreeDisk() {
    if (_freeDiskBytes <= 0 || !_freeSpace) return;
    // Asked before the lock is taken, so that a slow disk does not hold up others at the mutex.
    const std::optional<std::uintmax_t> free = _freeSpace();
    // A disk whose room cannot be told is left to the database, which reports a full disk as it writes.
    const auto floor = static_cast<std::uintmax_t>(_freeDiskBytes);
    bool isFull = false;
    {
        const std::lock_guard lock(_mutex);
        // Once full, the disk needs a sixteenth more than the floor before writes are taken again,
        // so that the state does not flip with each small change. With a floor of 1600 MB, writes
        // stop below 1600 and resume at 1700.
        isFull = free && *free < (_isDiskFull ? floor + floor / 16 : floor);
        // Logged only when the state changes, not for each refused write.
        if (isFull != _isDiskFull) {
            _isDiskFull = isFull;
            _log(isFull ? fmt::format("The database's disk has less than {} MB free: writes are refused, reads go on",
                                      _freeDiskBytes >> 20)
                        : fmt::format("The database's disk has {} MB free or more again: writes are taken",
                                      _freeDiskBytes >> 20));
        }
    }
    if (isFull) throw BadRequest("The server's disk is nearly full; it takes no writes for now.", 507);
}

namespace {

// Beyond either of an address's quotas of writes.
constexpr std::string_view kWrittenTooMuch = "Your address has written too much of late; try again later.";

// What a write brings, as the quotas count it.
double BytesOf(const WebRequest& request) {
    // A body of 100 bytes with the parameter season=12 counts as 100 + 6 + 2 = 108.
    double bytes = static_cast<double>(request.body.size());
    for (const auto& [name, value] : request.parameters) {
        bytes += static_cast<double>(name.size() + value.size());
    }
    return bytes;
}

}  // namespace

// Returns all that a successful Take took. The request must be unchanged and makesAccount the same
// as then, since the amounts are worked out anew from them.
void WriteQuotas::GiveBack(const WebRequest& request, bool makesAccount, Clock::time_point now) {
    const double bytes = BytesOf(request);
    _allWritten.GiveBack("", bytes, now);
    _writtenBytes.GiveBack(request.address, bytes, now);
    _writes.GiveBack(request.address, 1, now);
    if (makesAccount) _accounts.GiveBack(request.address, 1, now);
}

// The disk comes first, as it takes nothing that would have to be returned. A refusal by any quota
// throws and leaves the earlier ones as if the write had not come.
void WriteQuotas::Take(const WebRequest& request, bool makesAccount, Clock::time_point now) {
    RequireFreeDisk();
    const double bytes = BytesOf(request);
    // Each quota takes only once those before it have, and gives back when a later one refuses.
    if (makesAccount && !_accounts.Take(request.address, 1, now)) {
        throw BadRequest("Too many accounts were made from your address; try again later.", 429);
    }
    // Here taken is the number of address quotas passed after the one for accounts: 0 returns the
    // account alone, 1 also the write, 2 also the bytes.
    const auto giveBack = [&](int taken) {
        if (taken > 1) _writtenBytes.GiveBack(request.address, bytes, now);
        if (taken > 0) _writes.GiveBack(request.address, 1, now);
        if (makesAccount) _accounts.GiveBack(request.address, 1, now);
    };
    if (!_writes.Take(request.address, 1, now)) {
        giveBack(0);
        throw BadRequest(std::string(kWrittenTooMuch), 429);
    }
    if (!_writtenBytes.Take(request.address, bytes, now)) {
        giveBack(1);
        throw BadRequest(std::string(kWrittenTooMuch), 429);
    }
    // All clients draw on one bucket, as the same key is given for each of them.
    const bool isTaken = _allWritten.Take("", bytes, now);
    constexpr double kShareToLeave = 0.5;
    if (_allWrittenBytes > 0) {
        const bool isLow = _allWritten.Share("", now) < kShareToLeave;
        const std::lock_guard lock(_mutex);
        // This state steers only the log; whether the write passes rests on isTaken. It begins
        // with a refusal and ends once half of the bucket is free, so that writes refused and
        // taken in turn near the limit do not each log a line. With 400 MB an hour and no further
        // writes, an empty bucket gets there after half an hour.
        const bool isReached = !isTaken || (_isAllWrittenReached && isLow);
        if (isReached != _isAllWrittenReached) {
            _isAllWrittenReached = isReached;
            _log(!isReached
                     ? fmt::format("All clients together are back under half of their {} MB an hour: writes are taken",
                                   _allWrittenBytes >> 20)
                     : fmt::format("All clients together have written {} MB in the hour: writes are refused",
                                   _allWrittenBytes >> 20));
        }
    }
    if (!isTaken) {
        giveBack(2);
        throw BadRequest("The server has taken all the writes that it may this hour; try again later.", 503);
    }
}

// Compares the size as given, and exactly the limit still fits. Falling back within it forgets the
// account, so that its next refusal is logged again.
void WriteQuotas::RequireRoom(const std::string& account, std::int64_t storedBytes) {
    const std::lock_guard lock(_mutex);
    if (_accountBytes <= 0 || storedBytes <= _accountBytes) {
        _fullAccounts.erase(account);
        return;
    }
    // Only the start of the hash, which is all the log needs to tell accounts apart.
    constexpr std::size_t kLoggedDigits = 12;
    // Bounds the memory; after clearing, an account that is still full may be logged once more.
    if (_fullAccounts.size() > 10'000) _fullAccounts.clear();
    if (_fullAccounts.insert(account).second) {
        _log(fmt::format("Refused a write to the full account {}", account.substr(0, kLoggedDigits)));
    }
    throw BadRequest(fmt::format("The account is full: it may keep {} MB.", _accountBytes >> 20), 413);
}

}  // namespace vantorra::server::web
