/*
 * Downloads one named bundle or icon, stores it in the manager's registry and tells the requesters
 * that joined. Serve adds a handler and starts a routine; the routine skips the download if the
 * name is already stored, and ends in Complete. Routines on the same loader share one download,
 * and the first to finish answers all handlers and removes the loader. CancelLoad can end it
 * earlier through the same Kill.
 */
#include "services/bundles/asset_loader.h"

#include "platform/base/strings.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "services/bundles/asset_bundle_manager.h"

namespace vantorra {
namespace {

using Manager = AssetBundleManager;

// Textures are not looked up in the bundle list, so they all load with this version.
constexpr int kTextureBundleVersion = 1;

// Nothing when the name is not loaded, or loaded as the other kind.
template <class T>
Asset<T> Stored(const std::string& name) {
    const auto found = Manager::loadedObjects.find(name);
    const Asset<T>* stored = found != Manager::loadedObjects.end() ? std::get_if<Asset<T>>(&found->second) : nullptr;
    return stored != nullptr ? *stored : nullptr;
}

int VersionOf(const std::string& name) {
    // The first element of that name decides if there are several, and an unknown name gets 0.
    for (const BundleElement& element : Manager::bundleElements) {
        if (element.GetName() == name) return element.GetVersion();
    }
    return 0;
}

}  // namespace

IconToLoad::IconToLoad(std::string iconName, IconHandler handler)
    : IconToLoad(std::move(iconName), nullptr, std::move(handler)) {}

// The tint is made opaque here: an alpha of 0.5 becomes 1. The constructor that takes a ready
// texture keeps the alpha as given.
IconToLoad::IconToLoad(std::string iconName, Ref<SceneObject> iconParent, IconHandler handler, Color tint)
    : name(std::move(iconName)), parent(iconParent), color(tint.WithAlpha(1)), iconHandler(std::move(handler)) {}

IconToLoad::IconToLoad(std::string iconName, Ref<SceneObject> iconParent, Color tint, Asset<Texture> texture)
    : name(std::move(iconName)), parent(iconParent), color(tint), loadedTexture(std::move(texture)) {}

void IconToLoad::OnTextureLoaded(const device::Bundle::Object& texture) {
    const auto* picture = std::get_if<Asset<Texture>>(&texture);
    // An empty result or another kind of object becomes null. The handler still runs, so it has to
    // check loadedTexture.
    loadedTexture = picture != nullptr ? *picture : nullptr;
    if (iconHandler) iconHandler(*this);
}

REGISTER_COMPONENT(AssetLoader);

void AssetLoader::Join(Ref<Referable> requester, LoadedHandler handler) {
    // The requester is the key by which CancelLoad finds the handler again. Without a handler the
    // content is loaded and stored all the same.
    if (handler) onLoadComplete.Add(requester.Get(), std::move(handler));
}

void AssetLoader::Serve(const AssetBundleElementToLoad& element) {
    Join(element.requester, element.handler);
    // For "tank.ostrel3d" the address keeps the ending, while the object looked up inside the
    // bundle is "tank".
    StartRoutine(LoadFromBundle(Manager::url() + element.name, VersionOf(element.name),
                                strings::Replace(element.name, Manager::kBundleEnding, "")));
}

void AssetLoader::Serve(const TextureToLoad& texture) {
    Join(texture.requester, texture.textureHandler);
    StartRoutine(LoadFromBundle(Manager::url() + "textures/" + texture.name + Manager::kBundleEnding,
                                kTextureBundleVersion, texture.name));
}

void AssetLoader::Serve(const IconToLoad& icon) {
    Join(icon.parent,
         [request = icon](const device::Bundle::Object& loaded) mutable { request.OnTextureLoaded(loaded); });
    StartRoutine(LoadIcon());
}

Routine AssetLoader::LoadFromBundle(std::string address, int version, std::string objectName) {
    if (!Manager::loadedObjects.contains(resourceName)) {
        Log("Downloading " + address);
        // A second request that arrives during the download waits for the same one. Without
        // caching no version is passed.
        if (!_bundleDownload)
            _bundleDownload.emplace(address, isEnableAssetCaching ? std::optional(version) : std::nullopt);
        co_await *_bundleDownload;
        // A failed download stores nothing, so a later request for the name tries again.
        if (_bundleDownload->GetBundle()) Manager::loadedObjects[resourceName] = _bundleDownload->GetBundle();
    }
    const Asset<device::Bundle> bundle = Stored<device::Bundle>(resourceName);
    Complete(bundle ? bundle->Load(objectName) : device::Bundle::Object());
}

Routine AssetLoader::LoadIcon() {
    if (!Manager::loadedObjects.contains(resourceName)) {
        if (!_iconDownload) _iconDownload = web::Get(Manager::url() + "icons/" + resourceName + ".png");
        co_await *_iconDownload;
        if (_iconDownload->Failed()) co_await NextFrame();
        // Stored whatever the outcome of the download, so later requests for this name in the run
        // do not fetch it again.
        Manager::loadedObjects[resourceName] = Texture::Decode(_iconDownload->Body(), resourceName);
    }
    const Asset<Texture> icon = Stored<Texture>(resourceName);
    Complete(icon ? device::Bundle::Object(icon) : device::Bundle::Object());
}

// The loader goes first, so that a handler which asks again gets a new one.
void AssetLoader::Complete(const device::Bundle::Object& loaded) {
    // The handlers are moved to a local first, because Kill destroys the loader that owned them.
    // The content is stored by this time, so a handler that asks for the same name finds it.
    const Event<const device::Bundle::Object&> handlers = std::exchange(onLoadComplete, {});
    Kill();
    handlers.Raise(loaded);
}

void AssetLoader::CancelLoad(Ref<Referable> requester) {
    onLoadComplete.Remove(requester.Get());
    // Other requesters keep the load going. It ends when the last handler has gone and a download
    // is still running.
    if (!onLoadComplete.HasListeners() && IsLoadingNow()) Kill();
}

bool AssetLoader::IsLoadingNow() const {
    // False before a download has begun as well as after it is done.
    return (_bundleDownload && !_bundleDownload->IsDone()) || (_iconDownload && !_iconDownload->IsDone());
}

void AssetLoader::Kill() {
    StopAllRoutines();
    if (_bundleDownload) _bundleDownload->Cancel();
    if (_iconDownload) _iconDownload->Cancel();
    // Removes the entry before the component goes, so that LoaderFor makes a new loader for the
    // name.
    Manager::loaders.erase(resourceName);
    Destroy(this);
}

void AssetLoader::Log(std::string_view message) {
    if (isAssetLoaderDebug) log::Info(message);
}

}  // namespace vantorra
