#pragma once

#include <string>
#include <vector>

namespace vantorra::common {

// Makes a database file for its owner alone before its library opens it: a missing file is made with no rights but
// its owner's, and a file that exists, with its logs beside it, loses every other right by its path. No descriptor of
// the file is ever opened on an existing file, because closing one drops every POSIX lock that the process holds on
// it, those of the library's connections included. SQLite gives the logs that it makes later the mode of the database,
// so they are private too. Logs left beside a missing file, of a database that is gone, lose others' rights too, and
// are kept, since a server making the same file at that moment may be writing them. Every opener
// in the process calls this first, one at a time. Returns what could not be done, a line each, for the log.
std::vector<std::string> KeepPrivate(const std::string& path);

}  // namespace vantorra::common
