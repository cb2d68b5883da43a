#include "common/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace vantorra::common {
namespace {

constexpr const char* kLogSuffixes[] = {"-wal", "-shm", "-journal"};

void TakeOthersRights(const std::string& path, std::vector<std::string>& problems) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || (status.st_mode & 077) == 0) return;
    if (chmod(path.c_str(), status.st_mode & 0700) != 0) {
        problems.push_back(path + " keeps the rights of others to it: " + std::strerror(errno));
    }
}

}  // namespace

std::vector<std::string> KeepPrivate(const std::string& path) {
    // Another opener in this process waits until a file just made here is closed again, so that no lock of its
    // connection is on the file yet when it is.
    static std::mutex making;
    const std::lock_guard lock(making);
    std::vector<std::string> problems;
    // Logs left beside a file that is gone are not removed: another process may be making the same file at this
    // moment, and its log would go with them. They lose others' rights as any log does, and SQLite reads no log whose
    // frames do not belong to the file.
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) ::close(made);
    if (made < 0) TakeOthersRights(path, problems);
    for (const char* suffix : kLogSuffixes) {
        TakeOthersRights(path + suffix, problems);
    }
    return problems;
}

}  // namespace vantorra::common
