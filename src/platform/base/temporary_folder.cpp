/*
 * Makes a uniquely named folder in the system's temporary directory and deletes the whole tree on
 * destruction, ignoring errors there because a destructor must not throw.
 */
#include "platform/base/temporary_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/error.h"

namespace vantorra {

TemporaryFolder::TemporaryFolder() : _path(std::filesystem::temp_directory_path() / "vantorra-XXXXXX") {
    // mkdtemp overwrites the six X's inside _path itself, so Path() gives the real name
    // afterwards.
    if (::mkdtemp(_path.data()) == nullptr) throw Error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace vantorra
