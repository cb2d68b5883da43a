#include "common/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace vantorra::common {
namespace {

void TakeOthersRights(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0) chmod(path.c_str(), status.st_mode & 0700);
}

}  // namespace

void KeepPrivate(const std::string& path) {
    // Another opener in this process waits until a file just made here is closed again, so that no lock of its
    // connection is on the file yet when it is.
    static std::mutex making;
    const std::lock_guard lock(making);
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) {
        ::close(made);
        return;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        TakeOthersRights(path + suffix);
    }
}

}  // namespace vantorra::common
