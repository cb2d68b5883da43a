#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "server/web/services.h"

namespace vantorra::server {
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

// The documents by the paths they are served under. A request can only name an entry of this list, so no path of a
// request ever reaches the file system.
std::map<std::string, fs::path> ListDocuments(const std::vector<std::string>& folders) {
    std::map<std::string, fs::path> documents;
    for (const std::string& folder : folders) {
        std::error_code missingFolder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missingFolder)) {
            if (entry.is_symlink() || !entry.is_regular_file()) continue;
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
    routes.fallback = [documents = ListDocuments(context.documentFolders)](const WebRequest& request) {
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

}  // namespace vantorra::server
