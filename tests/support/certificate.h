#pragma once

#include <string>

struct ssl_ctx_st;

namespace vantorra {

// A certificate for "localhost" and 127.0.0.1, signed by its own key, as PEM files.
void WriteCertificate(const std::string& certificateFile, const std::string& keyFile);

// A TLS client's first flight, as a client of `context` sends it, for a test or a trial to send and go no further.
std::string ClientHello(ssl_ctx_st* context);

}  // namespace vantorra
