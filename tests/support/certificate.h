#pragma once

#include <string>

namespace vantorra {

// A certificate for "localhost", signed by its own key, as PEM files.
void WriteCertificate(const std::string& certificateFile, const std::string& keyFile);

}  // namespace vantorra
