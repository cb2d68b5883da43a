#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/content/asset.h"
#include "platform/scene/ref.h"
#include "platform/web/request.h"

namespace vantorra {
class SceneObject;
class Texture;

namespace device {

// Content that comes from the back end: a zip archive of data, never code. It may hold scenes/NAME.yaml,
// templates/NAME.yaml and textures/NAME.png, and nothing else.
class Bundle {
public:
    using Object = std::variant<std::monostate, Ref<SceneObject>, Asset<Texture>>;

    // Raises Error for an archive that is broken, too large or holds anything else.
    static Asset<Bundle> Open(std::string_view zipBytes);

    // Makes its scenes and templates known by name. It cannot replace one that is known already.
    void Mount();
    // The picture or the template of that name, or nothing.
    Object Load(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> _files;
    bool _isMounted = false;
};

// The fetching of one bundle. A routine can await it. With a version it goes through a cache in the data folder,
// keyed by address and version; only a bundle that opens is kept there.
class BundleDownload {
public:
    explicit BundleDownload(const std::string& url, std::optional<int> version = std::nullopt);

    bool IsDone() const { return _state->isDone; }
    float Progress() const;
    // Empty unless it has failed.
    const std::string& Error() const { return _state->error; }
    const Asset<Bundle>& GetBundle() const { return _state->bundle; }
    void Cancel() const;

private:
    struct State {
        bool isDone = false;
        std::string error;
        Asset<Bundle> bundle;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
    std::optional<web::Request> _request;
};

}  // namespace device
}  // namespace vantorra
