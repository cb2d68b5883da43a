/*
 * Opens zip archives of scenes, templates and pictures, and downloads them through an optional
 * cache. Bundle::Open unpacks every file into memory and checks it, so a Bundle exists only when
 * its whole archive has passed. Mount then registers the scenes and templates, and Load calls it
 * when no picture has the wanted name. BundleDownload feeds Open from the cache file or the web
 * and reports through a shared State.
 */
#include "platform/device/bundle.h"

#include <zip.h>

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/device/pending.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/web/back_end.h"

namespace vantorra::device {
namespace {

constexpr zip_int64_t kMostFiles = 256;
// 64 MiB, for the unpacked sizes of all the files together.
constexpr zip_uint64_t kMostBytes = 64 << 20;

struct FileKind {
    std::string_view folder;
    std::string_view ending;

    // The empty text for a file of another kind.
    std::string_view NameOf(std::string_view path) const {
        // "scenes/cave.yaml" gives "cave" for kScene. "scenes/.yaml" has an empty name, and
        // "scenes/../cave.yaml" has characters that are not allowed, so both count as another
        // kind.
        if (!path.starts_with(folder) || !path.ends_with(ending)) return {};
        const std::string_view name = path.substr(folder.size(), path.size() - folder.size() - ending.size());
        // The parameter is an unsigned char because std::isalnum is undefined for negative values.
        const bool isPlain = std::all_of(name.begin(), name.end(), [](unsigned char letter) {
            return std::isalnum(letter) != 0 || letter == '_' || letter == '-';
        });
        return isPlain ? name : std::string_view();
    }
};

constexpr FileKind kScene{"scenes/", ".yaml"};
constexpr FileKind kTemplates{"templates/", ".yaml"};
constexpr FileKind kTexture{"textures/", ".png"};

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive OpenArchive(std::string_view bytes) {
    // The 0 tells the library not to free the bytes. It reads them in place, so they must outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source != nullptr ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr) : nullptr,
                    zip_discard);
    if (archive) return archive;
    // A failed open leaves the source with the caller, whereas a successful one hands it to the
    // archive.
    zip_source_free(source);
    throw Error("the bundle is not a zip archive");
}

// Reading one byte past the end makes the library check the sum.
std::string Unpack(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    char beyond = 0;
    // zip_fread returns a signed count, -1 on failure, and the size is unsigned, hence the
    // comparison that minds the signs. The buffer has the declared size, and a file with more data
    // than that fails at the extra byte.
    if (!file || std::cmp_not_equal(zip_fread(file.get(), bytes.data(), entry.size), entry.size) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw Error("a file of the bundle is damaged");
    }
    return bytes;
}

void CheckFile(const std::string& path, const std::string& bytes) {
    if (!kTexture.NameOf(path).empty()) {
        if (!DecodeImage(bytes)) throw Error("a picture of the bundle is damaged");
    } else if (!kScene.NameOf(path).empty() || !kTemplates.NameOf(path).empty()) {
        // The result is dropped, as this is only a check; Mount parses the bytes again.
        content::Node::Parse(bytes, path).Entries();
    } else {
        throw Error("the bundle holds a file that is no scene, template or picture");
    }
}

// The private server's port changes from run to run, so an address on the game's server is keyed by that server's name.
std::string CacheFile(const std::string& url, int version) {
    const std::string address = strings::Replace(web::ServerUrl(url), web::ServerUrl("/"), ServerName() + "/");
    // The version is part of the file's name, so a new version misses the old file and is
    // downloaded.
    return fmt::format("{}/bundles/{}-{}.zip", files::DataFolder(), strings::Sha256Hex(address), version);
}

Asset<Bundle> TryOpen(std::string_view bytes, std::string& error) {
    try {
        return Bundle::Open(bytes);
    } catch (const Error& failure) {
        error = failure.what();
        return {};
    }
}

}  // namespace

Asset<Bundle> Bundle::Open(std::string_view zipBytes) {
    const Archive archive = OpenArchive(zipBytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0 || count > kMostFiles) throw Error("the bundle holds no files or too many");

    const auto bundle = std::make_shared<Bundle>();
    zip_uint64_t bytesLeft = kMostBytes;
    for (zip_uint64_t index = 0; std::cmp_less(index, count); ++index) {
        zip_stat_t entry;
        // Sizes are checked before anything is unpacked. After a file of 40 MiB, 24 MiB are left
        // and one of 30 MiB is refused. The check also keeps the unsigned subtraction below from
        // wrapping.
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || entry.size > bytesLeft)
            throw Error("the bundle is too large");
        bytesLeft -= entry.size;
        const std::string path = entry.name;
        // A name ending in a slash is a folder's own entry and holds no data.
        if (!path.ends_with('/')) CheckFile(path, bundle->_files[path] = Unpack(archive.get(), entry));
    }
    return bundle;
}

void Bundle::Mount() {
    if (std::exchange(_isMounted, true)) return;
    for (const auto& [path, bytes] : _files) {
        const std::string scene(kScene.NameOf(path));
        // A scene is named by its file, but templates are named by the keys inside theirs,
        // whatever the file is called.
        if (!scene.empty() && !scenes::Exists(scene)) content::AddScene(scene, content::Node::Parse(bytes, path));
        if (kTemplates.NameOf(path).empty()) continue;
        const content::Node file = content::Node::Parse(bytes, path);
        std::vector<content::Node::Entry> unknown = file.Entries();
        // The known names are read afresh for each file, and the map goes in path order, so a key
        // in both templates/a.yaml and templates/b.yaml is taken from the first.
        std::erase_if(unknown,
                      [known = content::TemplateNames()](const auto& entry) { return known.Contains(entry.key); });
        content::AddTemplates(content::Node::MapOf(std::move(unknown), file.GetPlace()));
    }
}

Bundle::Object Bundle::Load(std::string_view name) {
    const auto picture = _files.find(fmt::format("{}{}{}", kTexture.folder, name, kTexture.ending));
    // A picture wins over a template of the same name, and finding one does not mount the bundle.
    if (picture != _files.end()) return Texture::Decode(picture->second, std::string(name));
    Mount();
    const Ref<SceneObject> object = content::FindTemplate(name);
    return object ? Object(object) : Object();
}

BundleDownload::BundleDownload(const std::string& url, std::optional<int> version) {
    const std::string cacheFile = version ? CacheFile(url, *version) : std::string();
    if (const std::optional<std::string> cached = files::Read(cacheFile)) {
        std::string damage;
        // A cached file that does not open is no error for the caller: its message is dropped and
        // the download below replaces the file.
        _state->bundle = TryOpen(*cached, damage);
        if (_state->bundle) {
            // The bundle is there already, but IsDone turns true only on a later frame, as it does
            // for a download.
            OnNextFrame([state = _state] { state->isDone = true; });
            return;
        }
    }
    _request = web::Get(url);
    // The callback holds the State and not this object, which may be gone before the answer comes.
    WhenDone(*_request, [state = _state, cacheFile](const web::Request& request) {
        state->isDone = true;
        state->error = request.Error();
        if (!request.Failed()) state->bundle = TryOpen(request.Body(), state->error);
        if (state->bundle && !cacheFile.empty()) files::Write(cacheFile, request.Body());
    });
}

float BundleDownload::Progress() const {
    // There is no request when the cache served the bundle, so that counts as complete.
    return _request ? _request->Progress() : 1;
}

void BundleDownload::Cancel() const {
    if (_request) _request->Cancel();
}

}  // namespace vantorra::device
