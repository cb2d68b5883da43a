#pragma once

#include <string>

namespace vantorra::common {

// Makes the file if it is missing and takes every right but its owner's away from it. SQLite gives the logs beside a
// database the mode of the database itself, so calling this before opening one keeps them private too.
void KeepPrivate(const std::string& path);

}  // namespace vantorra::common
