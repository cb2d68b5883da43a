#pragma once

#include <string>

namespace vantorra::common {

// Makes a database file for its owner alone before its library opens it: a missing file is made with no rights but
// its owner's, and a file that exists, with its logs beside it, loses every other right by its path. No descriptor of
// the file is ever opened on an existing file, because closing one drops every POSIX lock that the process holds on
// it, those of the library's connections included. SQLite gives the logs that it makes later the mode of the database,
// so they are private too. Every opener in the process calls this first, one at a time.
void KeepPrivate(const std::string& path);

}  // namespace vantorra::common
