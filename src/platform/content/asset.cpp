#include "platform/content/asset.h"

#include <fmt/core.h>

#include <map>

#include "platform/base/files.h"

namespace vantorra::content {
namespace {

using FilesByName = std::map<std::string, std::string, std::less<>>;

FilesByName ListFiles(std::string_view kind) {
    FilesByName found;
    for (const std::string& root : {files::BakedFolder(), files::ContentFolder()}) {
        const std::string folder = fmt::format("{}/{}", root, kind);
        for (const std::string& path : files::Below(folder, "")) {
            // The buffers of a model lie beside it under the same name.
            if (!path.ends_with(".bin")) found[path.substr(0, path.rfind('.'))] = folder + "/" + path;
        }
    }
    return found;
}

}  // namespace

std::string FindAssetFile(std::string_view kind, std::string_view name) {
    static std::map<std::string, FilesByName, std::less<>> kinds;
    auto known = kinds.find(kind);
    if (known == kinds.end()) known = kinds.emplace(kind, ListFiles(kind)).first;
    const auto file = known->second.find(name);
    return file == known->second.end() ? std::string() : file->second;
}

}  // namespace vantorra::content
