#include "server/web/limits.h"

#include <fmt/core.h>

#include <algorithm>

namespace vantorra::server {

AddressQuota::AddressQuota(std::string what, double perPeriod, Clock::duration period, LogSink log)
    : _what(std::move(what)),
      _capacity(perPeriod),
      _perSecond(perPeriod / std::chrono::duration<double>(period).count()),
      _period(period),
      _log(std::move(log)) {}

bool AddressQuota::Take(const std::string& address, double amount, Clock::time_point now) {
    if (_capacity <= 0) return true;
    const std::lock_guard lock(_mutex);
    const auto refill = [&](Bucket& bucket) {
        const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
        bucket.tokens = std::min(_capacity, bucket.tokens + std::max(0.0, seconds) * _perSecond);
        bucket.filled = now;
    };
    // Full buckets tell nothing, so that the map holds only the addresses of late.
    if (now - _lastSweep > std::chrono::minutes(1)) {
        _lastSweep = now;
        for (auto entry = _buckets.begin(); entry != _buckets.end();) {
            refill(entry->second);
            entry = entry->second.tokens >= _capacity ? _buckets.erase(entry) : std::next(entry);
        }
    }
    const auto [found, isNew] = _buckets.try_emplace(address, Bucket{_capacity, now});
    Bucket& bucket = found->second;
    refill(bucket);
    // A single request larger than the whole bucket could never pass; it takes the bucket whole instead.
    const double cost = std::min(amount, _capacity);
    if (bucket.tokens >= cost) {
        bucket.tokens -= cost;
        return true;
    }
    if (!bucket.told || now - *bucket.told >= _period) {
        bucket.told = now;
        _log(fmt::format("Refused {} beyond the limit to {}", _what, address));
    }
    return false;
}

void AddressQuota::GiveBack(const std::string& address, double amount, Clock::time_point now) {
    if (_capacity <= 0) return;
    const std::lock_guard lock(_mutex);
    const auto found = _buckets.find(address);
    if (found == _buckets.end()) return;
    Bucket& bucket = found->second;
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min(_capacity, bucket.tokens + std::max(0.0, seconds) * _perSecond + amount);
    bucket.filled = now;
}

WriteQuotas::WriteQuotas(const WebLimits& limits, LogSink log)
    : _accountBytes(limits.accountBytes),
      _log(log),
      _accounts("account creations", limits.accountsPerHour, std::chrono::hours(1), log),
      _writes("writes", limits.writesPerMinute, std::chrono::minutes(1), log),
      _writtenBytes("written bytes", static_cast<double>(limits.writtenBytesPerHour), std::chrono::hours(1), log) {}

void WriteQuotas::TakeAccount(const WebRequest& request) {
    if (!_accounts.Take(request.address)) {
        throw BadRequest("Too many accounts were made from your address; try again later.", 429);
    }
}

void WriteQuotas::TakeWrite(const WebRequest& request) {
    double bytes = static_cast<double>(request.body.size());
    for (const auto& [name, value] : request.parameters) {
        bytes += static_cast<double>(name.size() + value.size());
    }
    if (!_writes.Take(request.address) || !_writtenBytes.Take(request.address, bytes)) {
        throw BadRequest("Your address has written too much of late; try again later.", 429);
    }
}

void WriteQuotas::RequireRoom(const std::string& account, std::int64_t storedBytes) {
    const std::lock_guard lock(_mutex);
    if (_accountBytes <= 0 || storedBytes <= _accountBytes) {
        _fullAccounts.erase(account);
        return;
    }
    // Only the start of the hash, which is all the log needs to tell accounts apart.
    constexpr std::size_t kLoggedDigits = 12;
    if (_fullAccounts.size() > 10'000) _fullAccounts.clear();
    if (_fullAccounts.insert(account).second) {
        _log(fmt::format("Refused a write to the full account {}", account.substr(0, kLoggedDigits)));
    }
    throw BadRequest(fmt::format("The account is full: it may keep {} MB.", _accountBytes >> 20), 413);
}

}  // namespace vantorra::server
