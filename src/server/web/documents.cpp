#include <algorithm>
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
        return WebReply{std::move(body), ContentTypeOf(found->second)};
    };
}

}  // namespace vantorra::server
