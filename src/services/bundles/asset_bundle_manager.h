#pragma once

#include <map>
#include <string>

#include "platform/base/xml.h"
#include "services/bundles/asset_loader.h"

namespace vantorra {

// One known object of a remote bundle.
struct BundleElement {
    std::string name;
    std::string bundle;
    int version = 0;

    const std::string& GetName() const { return name; }
    const std::string& GetBundle() const { return bundle; }
    int GetVersion() const { return version; }
};

// The registry of content that lives on the back end: it keeps all that has been loaded for the rest of the run, and
// runs at most one loader for each name.
class AssetBundleManager : public Component {
public:
    using Loaded = std::variant<Asset<device::Bundle>, Asset<Texture>>;

    static constexpr const char* kBundleEnding = ".ostrel3d";
    static inline Ref<AssetBundleManager> instance;
    static inline List<BundleElement> bundleElements;
    static inline std::map<std::string, Loaded> loadedObjects;
    static inline std::map<std::string, Ref<AssetLoader>> loaders;

    // Where the bundles are kept. Empty for the game's own server.
    std::string host;

    // The address of the bundle folder, ending in a slash: without its scheme and with it.
    static std::string baseUrl();
    static std::string url();

    static Ref<AssetLoader> LoadAssetElement(const AssetBundleElementToLoad& element);
    static Ref<AssetLoader> LoadTexture(const TextureToLoad& texture);
    static Ref<AssetLoader> LoadIcon(const IconToLoad& icon);

    // The game ships no bundle list, so every element loads with version 0.
    static std::string GetXmlSource() { return {}; }
    static void ReadBundleList(std::string_view document);

    // For whoever builds bundles: these keep the list in Resources/BundleData.xml of the data folder.
    static void onCreateNewBundle(const List<std::string>& elements, const std::string& bundleName);
    static void onCreateBundlePerObject(const List<std::string>& elements);
    static void SaveBundleInfo(xml::Element& xmlDoc, const List<std::string>& bundle, const std::string& bundleName);

    static void Describe(Type<AssetBundleManager>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override { ReadBundleList(GetXmlSource()); }

    static Ref<AssetLoader> LoaderFor(const std::string& name);
};

}  // namespace vantorra
