/*
 * Finds or creates the loader for a name, hands it the request, and maintains the list that tells
 * which bundle and version an object belongs to. Loading goes through LoaderFor and then Serve,
 * whichever kind of content is wanted. For building bundles, the saved XML list is read, changed
 * in memory by SaveBundleInfo and written back whole.
 */
#include "services/bundles/asset_bundle_manager.h"

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "services/social/social_network.h"

namespace vantorra {
namespace {

std::string BundleListFile() {
    return files::DataFolder() + "/Resources/BundleData.xml";
}

xml::Element ReadSavedList() {
    const std::optional<std::string> text = files::Read(BundleListFile());
    // A missing file gives an empty root, so the first save can create the list.
    return text ? xml::Parse(*text) : xml::Element{.name = "Bundles"};
}

std::optional<int> VersionOf(const xml::Element& bundle) {
    const auto version = bundle.attributes.find("version");
    return version != bundle.attributes.end() ? std::optional(strings::ParseInt(version->second)) : std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(AssetBundleManager);

void AssetBundleManager::Describe(Type<AssetBundleManager>& type) {
    DESCRIBE_FIELDS(host);
}

std::string AssetBundleManager::baseUrl() {
    // Without an instance the host counts as empty, as it does when none is set.
    return (instance ? instance->host : std::string()) + "/kestrane/bundle/";
}

std::string AssetBundleManager::url() {
    return SocialNetwork::WithScheme(baseUrl());
}

void AssetBundleManager::ReadBundleList(std::string_view document) {
    // The document replaces the earlier list and does not add to it; an empty one leaves no
    // elements at all.
    bundleElements.clear();
    if (document.empty()) return;
    const xml::Element list = xml::Parse(document);
    for (const xml::Element& bundle : list.children) {
        const std::optional<int> version = VersionOf(bundle);
        if (!version) log::Info("Can't find version");
        for (const xml::Element& object : bundle.children) {
            // The tag names carry the data: a node "a.ostrel3d" with version 3 and a child "tank"
            // becomes the element tank, in bundle a.ostrel3d, version 3. A missing version is
            // logged and becomes 0.
            bundleElements.Add({object.name, bundle.name, version.value_or(0)});
        }
    }
}

// The map is keyed by the bare name for bundles, textures and icons alike, so names must differ
// between the kinds. Needs the instance, on whose object the loaders are placed.
Ref<AssetLoader> AssetBundleManager::LoaderFor(const std::string& name) {
    // A reference into the map: a new name gets an empty entry, which the assignment below fills
    // in.
    Ref<AssetLoader>& loader = loaders[name];
    if (!loader) loader = instance->Object().Add<AssetLoader>();
    // Must equal the map key, because the loader erases its own entry by this name.
    loader->resourceName = name;
    return loader;
}

Ref<AssetLoader> AssetBundleManager::LoadAssetElement(const AssetBundleElementToLoad& element) {
    const Ref<AssetLoader> loader = LoaderFor(element.name);
    loader->Serve(element);
    return loader;
}

Ref<AssetLoader> AssetBundleManager::LoadTexture(const TextureToLoad& texture) {
    const Ref<AssetLoader> loader = LoaderFor(texture.name);
    loader->Serve(texture);
    return loader;
}

Ref<AssetLoader> AssetBundleManager::LoadIcon(const IconToLoad& icon) {
    const Ref<AssetLoader> loader = LoaderFor(icon.name);
    loader->Serve(icon);
    return loader;
}

void AssetBundleManager::onCreateNewBundle(const List<std::string>& elements, const std::string& bundleName) {
    if (elements.empty()) return log::Error("0 objects selected");
    for (const std::string& name : elements) {
        log::Info("Adding " + name + " in " + bundleName);
    }
    xml::Element list = ReadSavedList();
    SaveBundleInfo(list, elements, bundleName);
}

void AssetBundleManager::onCreateBundlePerObject(const List<std::string>& elements) {
    if (elements.empty()) return log::Error("0 objects selected");
    // One list is carried through the loop and written after each object, so if a write fails, the
    // bundles before it are already saved.
    xml::Element list = ReadSavedList();
    for (const std::string& name : elements) {
        log::Info("Adding " + name);
        // The object "tank" goes into the bundle "tank.ostrel3d".
        SaveBundleInfo(list, {name}, name + kBundleEnding);
    }
}

// A rebuilt bundle gets a higher version, so that clients with a cached copy download it again.
void AssetBundleManager::SaveBundleInfo(xml::Element& xmlDoc, const List<std::string>& bundle,
                                        const std::string& bundleName) {
    int version = 0;
    // An empty name is how a lookup that found nothing shows itself.
    if (const xml::Element& older = xmlDoc[bundleName]; older.name.empty()) {
        log::Info("There is no node " + bundleName);
    } else {
        log::Info("Deleting node");
        if (!VersionOf(older)) log::Info("Can't find version in " + bundleName);
        // Version 4 becomes 5, and a node without a version gives -1 + 1 = 0, the same as a new
        // bundle. This has to come before the erase, which removes the node that `older` refers
        // to.
        version = VersionOf(older).value_or(-1) + 1;
        std::erase_if(xmlDoc.children, [&](const xml::Element& element) { return element.name == bundleName; });
    }
    xml::Element entry{.name = bundleName, .attributes = {{"version", std::to_string(version)}}};
    for (const std::string& name : bundle) {
        entry.children.push_back({.name = name});
    }
    // The rebuilt entry moves to the end of the list, whatever its earlier place.
    xmlDoc.children.push_back(std::move(entry));
    // By now the list in memory has changed, so after a failed write it differs from the file.
    if (!files::Write(BundleListFile(), xml::Write(xmlDoc))) throw Error("cannot write " + BundleListFile());
}

}  // namespace vantorra
