#pragma once

#include <string>

namespace vantorra {

// A certificate for "localhost" and 127.0.0.1, signed by its own key, as PEM files.
void WriteCertificate(const std::string& certificateFile, const std::string& keyFile);

}  // namespace vantorra
