#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

namespace fs = std::filesystem;

std::string ContentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> kTypes{{".html", "text/html; charset=utf-8"},
                                                           {".txt", "text/plain; charset=utf-8"},
                                                           {".css", "text/css"},
                                                           {".xml", "application/xml"},
                                                           {".json", "application/json"},
                                                           {".png", "image/png"},
                                                           {".jpg", "image/jpeg"},
                                                           {".zip", "application/zip"}};
    const auto found = kTypes.find(file.extension().string());
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

// As HTTP writes a date, "Sun, 06 Nov 1994 08:49:37 GMT", in English whatever the locale.
std::string HttpDate(std::time_t time) {
    static constexpr std::array kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays.at(utc.tm_wday), utc.tm_mday,
                       kMonths.at(utc.tm_mon), utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// A file's version, told by when it last changed and by its size.
void SetValidators(WebReply& reply, const fs::path& file) {
    std::error_code error;
    const fs::file_time_type changed = fs::last_write_time(file, error);
    if (error) return;
    const auto since = std::chrono::file_clock::to_sys(changed);
    reply.entityTag = fmt::format("\"{:x}-{:x}\"", since.time_since_epoch().count(), reply.body.size());
    reply.modified = HttpDate(
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(since)));
}

constexpr std::array kDatabaseSuffixes{"", "-wal", "-shm", "-journal"};

// Whether a file is the server's SQLite file or one of its logs, by its name beside the database or as the same file
// under another name. Such a file is never served: it holds the accounts' keys, and opening and closing it here would
// drop every lock that the database's connections hold on it.
class DatabaseFiles {
public:
    explicit DatabaseFiles(const std::string& database) {
        if (database.empty()) return;
        const fs::path path(database);
        _folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        _name = path.filename().string();
        for (const char* suffix : kDatabaseSuffixes) {
            struct stat status {};
            if (stat((database + suffix).c_str(), &status) == 0) _files.emplace_back(status.st_dev, status.st_ino);
        }
    }

    bool Holds(const fs::path& file) const {
        if (_name.empty()) return false;
        struct stat status {};
        if (stat(file.c_str(), &status) == 0 &&
            std::find(_files.begin(), _files.end(), std::pair{status.st_dev, status.st_ino}) != _files.end()) {
            return true;
        }
        const std::string name = file.filename().string();
        const bool named = std::any_of(kDatabaseSuffixes.begin(), kDatabaseSuffixes.end(),
                                       [&](const char* suffix) { return name == _name + suffix; });
        std::error_code error;
        return named && fs::equivalent(file.parent_path(), _folder, error);
    }

private:
    fs::path _folder;
    std::string _name;
    std::vector<std::pair<dev_t, ino_t>> _files;
};

// The documents by the paths they are served under. A request can only name an entry of this list, so no path of a
// request ever reaches the file system.
std::map<std::string, fs::path> ListDocuments(const std::vector<std::string>& folders, const DatabaseFiles& database) {
    std::map<std::string, fs::path> documents;
    for (const std::string& folder : folders) {
        std::error_code missingFolder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
            if (entry.is_symlink() || !entry.is_regular_file() || database.Holds(entry.path())) continue;
            fs::path served = "/" / entry.path().lexically_relative(folder);
            documents.emplace(served.generic_string(), entry.path());
            if (served.extension() == ".html")
                documents.emplace(served.replace_extension().generic_string(), entry.path());
        }
    }
    return documents;
}

}  // namespace

void AddDocuments(Routes& routes, const WebContext& context) {
    routes.fallback = [documents = ListDocuments(context.documentFolders, DatabaseFiles(context.database.File()))](
                          const WebRequest& request) {
        const auto found = documents.find(request.path);
        std::ifstream file;
        if (found != documents.end()) file.open(found->second, std::ios::binary | std::ios::ate);
        if (!file.is_open()) throw BadRequest("There is no such document.", 404);
        // Read at once, not a character at a time. A file that has shrunk meanwhile gives what is left.
        std::string body(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
        file.seekg(0);
        file.read(body.data(), static_cast<std::streamsize>(body.size()));
        body.resize(static_cast<std::size_t>(file.gcount()));
        WebReply reply{std::move(body), ContentTypeOf(found->second)};
        SetValidators(reply, found->second);
        return reply;
    };
}

}  // namespace vantorra::server::web
