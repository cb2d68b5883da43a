#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/device/bundle.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {

// A request's handler belongs to its requester: it is not called once that is gone, and is cancelled by naming it.
using LoadedHandler = std::function<void(const device::Bundle::Object&)>;

struct AssetBundleElementToLoad {
    // The bundle's file name.
    std::string name;
    Ref<Referable> requester;
    LoadedHandler handler;
};

struct TextureToLoad {
    std::string name;
    Ref<Referable> requester;
    LoadedHandler textureHandler;
};

struct IconToLoad {
    using IconHandler = std::function<void(const IconToLoad&)>;

    std::string name;
    Ref<SceneObject> parent;
    Color color;
    IconHandler iconHandler;
    Asset<Texture> loadedTexture;

    IconToLoad(std::string name, IconHandler handler);
    // The colour is made opaque.
    IconToLoad(std::string name, Ref<SceneObject> parent, IconHandler handler, Color color = colors::kWhite);
    IconToLoad(std::string name, Ref<SceneObject> parent, Color color, Asset<Texture> texture);

    void OnTextureLoaded(const device::Bundle::Object& texture);
};

// Serves all requests for one name with one download. When that fails, they are handed nothing.
class AssetLoader : public Component {
public:
    static inline bool isEnableAssetCaching = true;
    static inline bool isAssetLoaderDebug = false;

    std::string resourceName;

    void Serve(const AssetBundleElementToLoad& element);
    void Serve(const TextureToLoad& texture);
    void Serve(const IconToLoad& icon);

    void CancelLoad(Ref<Referable> requester);
    bool IsLoadingNow() const;
    void Kill();
    static void Log(std::string_view message);

private:
    void Join(Ref<Referable> requester, LoadedHandler handler);
    Routine LoadFromBundle(std::string address, int version, std::string objectName);
    Routine LoadIcon();
    void Complete(const device::Bundle::Object& loaded);

    Event<const device::Bundle::Object&> onLoadComplete;
    std::optional<device::BundleDownload> _bundleDownload;
    std::optional<web::Request> _iconDownload;
};

}  // namespace vantorra
