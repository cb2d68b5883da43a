/*
 * Reads, replaces, removes and lists files, and tells where the program's folders lie. Failed file
 * operations show in the result, as false, nothing or a shorter list. The data folder is empty
 * until SetDataFolder is called, and the file functions take their paths as given without
 * consulting it.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vantorra::files {
namespace {

namespace fs = std::filesystem;

std::string dataFolder;

// Two steps up from the program: /a/bin/game gives /a. The link is read once, on the first call.
fs::path InstallFolder() {
    static const fs::path kFolder = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return kFolder;
}

// write may take only part of the bytes, so the rest is offered again; an interrupted call counts
// as 0 bytes and is repeated. The sync puts the content on disk before the caller renames the
// file.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
    }
    return ::fdatasync(file) == 0;
}

}  // namespace

std::string ContentFolder() {
    return InstallFolder() / "content";
}
std::string BakedFolder() {
    return InstallFolder() / "baked";
}
const std::string& DataFolder() {
    return dataFolder;
}
void SetDataFolder(std::string folder) {
    dataFolder = std::move(folder);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// An empty file gives an empty string, not nothing. A file that has become shorter since its size
// was asked gives nothing.
std::optional<std::string> Read(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) return std::nullopt;
    std::string bytes(size, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool Write(const std::string& path, std::string_view bytes, Access access) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    // The draft lies beside its target, so the rename stays within one file system and swaps the
    // file in one step. The process number keeps two running programs off each other's drafts.
    const std::string draft = fmt::format("{}.{}.tmp", path, ::getpid());
    const int file =
        ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, access == Access::UserOnly ? 0600 : 0644);
    if (file < 0) return false;
    const bool written = WriteAll(file, bytes);
    // close stands first so that the descriptor is released even when writing failed.
    if (::close(file) == 0 && written && ::rename(draft.c_str(), path.c_str()) == 0) return true;
    Remove(draft);
    return false;
}

bool Remove(const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
}

List<std::string> Below(const std::string& folder, std::string_view ending) {
    List<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // A separate error code: an entry that can't be examined is passed over, while an error of
        // the walk itself ends the loop.
        std::error_code unreadable;
        if (entry->is_regular_file(unreadable) && entry->path().native().ends_with(ending)) {
            found.Add(entry->path().lexically_relative(folder));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace vantorra::files
