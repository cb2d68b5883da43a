#include "server/web/tls_gate.h"

#include <openssl/ssl.h>

#include <stdexcept>

namespace vantorra::server {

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

Handshakes::Handshakes(const WebLimits& limits, LogSink log, FailureLog& failures)
    : _perAddress(limits.handshakesPerAddress),
      _unfinished("TLS handshakes left unfinished", limits.unfinishedHandshakesPerMinute, std::chrono::minutes(1),
                  std::move(log)),
      _failures(failures) {}

bool Handshakes::Allows(const std::string& address, Clock::time_point now) {
    return _unfinished.Take(address, 1, now);
}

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

void Handshakes::End(const std::string& address, bool isFinished, bool hadTurn, Clock::time_point now) {
    if (isFinished) _unfinished.GiveBack(address, 1, now);
    if (hadTurn) Release(address);
}

bool Handshakes::Pass(const std::string& address, const Turn& turn) noexcept {
    try {
        return turn();
    } catch (...) {
        _failures.Tell(address, Step::kShaking, CurrentFailure(Step::kShaking));
        return false;
    }
}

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

Handshake::~Handshake() {
    try {
        _handshakes.End(_address, _isFinished || !_hasTurn, _hasTurn);
    } catch (...) {
        // The address has one turn fewer until the server restarts.
    }
}

}  // namespace vantorra::server
