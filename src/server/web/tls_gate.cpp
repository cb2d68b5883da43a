/*
 * Builds the server's TLS context, limits each address's handshakes and orders their steps on a
 * loop. An admitted handshake takes one from its address's quota, runs its turn or waits for one,
 * and at its end gives the quota back or is counted as left unfinished, then passes its place on.
 * Those counts fade with time, and the order of the steps follows them. One mutex guards the
 * counts and the waiting turns, and is let go before a turn runs.
 */
#include "server/web/tls_gate.h"

#include <openssl/ssl.h>

#include <boost/asio/post.hpp>
#include <cmath>
#include <stdexcept>

namespace vantorra::server::web {

boost::asio::ssl::context ServerTls(const std::string& certificate, const std::string& key) {
    namespace ssl = boost::asio::ssl;
    try {
        ssl::context tls(ssl::context::tls_server);
        if (SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION) != 1) throw std::exception();
        tls.use_certificate_chain_file(certificate);
        tls.use_private_key_file(key, ssl::context::pem);
        if (SSL_CTX_check_private_key(tls.native_handle()) != 1) throw std::exception();
        return tls;
    } catch (const std::exception&) {
        throw std::runtime_error("the TLS certificate or its key cannot be used");
    }
}

// With a quota of 30 a minute, 0.5 is forgotten each second; without a quota the same 30 is
// assumed, so the counts still fade.
Handshakes::Handshakes(const WebLimits& limits, LogSink log, FailureLog& failures)
    : _perAddress(limits.handshakesPerAddress),
      _forgottenPerSecond((limits.unfinishedHandshakesPerMinute > 0 ? limits.unfinishedHandshakesPerMinute : 30) /
                          60.0),
      _unfinished("TLS handshakes left unfinished", limits.unfinishedHandshakesPerMinute, std::chrono::minutes(1),
                  std::move(log)),
      _failures(failures) {}

bool Handshakes::Allows(const std::string& address, Clock::time_point now) {
    return _unfinished.Take(address, 1, now);
}

void Handshakes::TellDue(Clock::time_point now) {
    _unfinished.TellDue(now);
}

// A turn is counted before it runs, and runs without the lock, so that it may call back here; one
// that returns false gives its place straight on.
void Handshakes::Queue(const std::string& address, Turn turn) {
    {
        const std::lock_guard lock(_mutex);
        Address& state = _addresses[address];
        if (_perAddress > 0 && state.underWay >= _perAddress) {
            state.waiting.push_back(std::move(turn));
            return;
        }
        ++state.underWay;
    }
    if (!Pass(address, turn)) Release(address);
}

// A handshake that never had a turn must come with `hadTurn` false, or the place of another would
// be given away.
void Handshakes::End(const std::string& address, bool isFinished, bool hadTurn, Clock::time_point now) {
    if (isFinished) _unfinished.GiveBack(address, 1, now);
    if (!isFinished) Count(address, false, now);
    if (hadTurn) Release(address);
}

void Handshakes::Completed(const std::string& address, Clock::time_point now) {
    Count(address, true, now);
}

void Handshakes::Count(const std::string& address, bool isFinished, Clock::time_point now) {
    const std::lock_guard lock(_mutex);
    if (_left.size() >= _sweepAt) {
        std::erase_if(_left, [&](const auto& entry) {
            return LeftBy(entry.second, now) <= 0 && SlowlyBy(entry.second.doubt, entry.second, now) <= 0 &&
                   SlowlyBy(entry.second.finished, entry.second, now) <= 0;
        });
        // Not again until the map has grown as much, so that a flood from many addresses sweeps it seldom.
        _sweepAt = std::max<std::size_t>(4096, 2 * _left.size());
    }
    Left& left = _left[address];
    // Finished ones count up to a minute's quota, so that an address that has long finished its own soon turns
    // doubtful once it leaves them unfinished.
    const double most = std::max(1.0, _forgottenPerSecond * 60);
    // All three fade up to `now` before one is added, since they share `at`. At 0.5 a second, a
    // count and a doubt of 3 become, 4 s later, 1 and 2.8, and one more unfinished makes them 2
    // and 3.8.
    left = {LeftBy(left, now) + (isFinished ? 0 : 1), SlowlyBy(left.doubt, left, now) + (isFinished ? 0 : 1),
            std::min(most, SlowlyBy(left.finished, left, now) + (isFinished ? 1 : 0)), now};
}

double Handshakes::Spent(const std::string& address, Clock::time_point now) {
    const std::lock_guard lock(_mutex);
    const auto left = _left.find(address);
    const auto underWay = _addresses.find(address);
    return (left == _left.end() ? 0 : LeftBy(left->second, now)) +
           (underWay == _addresses.end() ? 0 : underWay->second.underWay);
}

bool Handshakes::IsDoubtful(const std::string& address, Clock::time_point now) {
    const std::lock_guard lock(_mutex);
    const auto left = _left.find(address);
    return left != _left.end() &&
           SlowlyBy(left->second.doubt, left->second, now) > SlowlyBy(left->second.finished, left->second, now);
}

// A `now` earlier than the entry's time counts as no time passed, so a count never grows here.
double Handshakes::By(double count, const Left& left, Clock::time_point now, double perSecond) const {
    const double seconds = std::chrono::duration<double>(now - left.at).count();
    return std::max(0.0, count - std::max(0.0, seconds) * perSecond);
}

bool Handshakes::Pass(const std::string& address, const Turn& turn) noexcept {
    try {
        return turn();
    } catch (...) {
        _failures.Tell(address, Step::kShaking, CurrentFailure(Step::kShaking));
        return false;
    }
}

// A place handed to a waiting turn leaves `underWay` as it is; only with none waiting does it
// fall, and the entry goes at zero. Connections that have gone are passed over in the loop.
void Handshakes::Release(const std::string& address) {
    for (;;) {
        Turn turn;
        {
            const std::lock_guard lock(_mutex);
            const auto found = _addresses.find(address);
            if (found == _addresses.end()) return;
            Address& state = found->second;
            if (state.waiting.empty()) {
                if (--state.underWay <= 0) _addresses.erase(found);
                return;
            }
            turn = std::move(state.waiting.front());
            state.waiting.pop_front();
        }
        if (Pass(address, turn)) return;
    }
}

HandshakeSteps::Key HandshakeSteps::Queue(const std::string& address, std::function<void()> step) {
    // Whole handshakes: what an address has spent refills as time passes, and its steps still go in the order they
    // came.
    const auto spent = static_cast<int>(std::lround(_handshakes.Spent(address)));
    // The spent part is fixed now: 1.6 gives 2, so key (2, 3) runs after (0, 7).
    const Key key(spent, _count++);
    _waiting.emplace(key, std::move(step));
    if (_isPosted) return key;
    // Each step is a handler of the loop's own, so that what else the loop has to do goes on between them.
    boost::asio::post(_io, [this] { RunNext(); });
    // Set only once posted: if the post threw with this already set, later steps would count on a
    // handler that never comes.
    _isPosted = true;
    return key;
}

void HandshakeSteps::Hurry(const Key& key) {
    auto found = _waiting.find(key);
    if (found == _waiting.end()) return;
    boost::asio::post(_io, std::move(found->second));
    _waiting.erase(found);
}

void HandshakeSteps::RunNext() {
    _isPosted = false;
    // Hurry may have taken the last one.
    if (_waiting.empty()) return;
    const std::function<void()> step = std::move(_waiting.begin()->second);
    _waiting.erase(_waiting.begin());
    if (!_waiting.empty()) {
        boost::asio::post(_io, [this] { RunNext(); });
        _isPosted = true;
    }
    step();
}

// Without a turn it passes as finished, so its quota comes back, and no place is released.
Handshake::~Handshake() {
    try {
        if (_isComplete) _handshakes.Completed(_address);
        _handshakes.End(_address, _isFinished || !_hasTurn, _hasTurn);
    } catch (...) {
        // The address has one turn fewer until the server restarts.
    }
}

}  // namespace vantorra::server::web
