#include "common/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorra::common {

void KeepPrivate(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    struct stat status {};
    if (file < 0) return;
    if (fstat(file, &status) == 0 && (status.st_mode & 077) != 0) fchmod(file, 0600);
    ::close(file);
}

}  // namespace vantorra::common
