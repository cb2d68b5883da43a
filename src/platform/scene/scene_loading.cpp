/*
 * Holds at most one pending scene load and carries it out step by step. Ask fills the slot,
 * AdvanceLoad raises the progress and then swaps the scenes, and ReleaseStaleAssets acts once
 * after a scene was entered. SetSource has to come first, since name lookups and building go
 * through the source.
 */
#include "platform/scene/scene_loading.h"

#include "platform/scene/world.h"

namespace vantorra::scenes {
namespace {

// From 0 a load needs six calls of AdvanceLoad to reach 0.9, and the seventh swaps the scenes if
// activation is allowed.
constexpr float kProgressPerFrame = 0.15F;

struct Request {
    std::string name;
    std::shared_ptr<SceneLoad> load;
};

std::optional<Request> request;
std::string currentName;
bool hasEntered = false;
Source source;

const Source& TheSource() {
    if (source.names == nullptr) throw Error("no scene can be loaded without the content loader");
    return source;
}

std::shared_ptr<SceneLoad> Ask(std::string_view name, float progress) {
    auto load = std::make_shared<SceneLoad>(SceneLoad{.progress = progress});
    if (Exists(name)) {
        // A newer request takes the slot, and the load it displaces no longer advances. An unknown
        // name leaves a pending request as it was.
        request = Request{std::string(name), load};
    } else {
        log::Fault(fmt::format("there is no scene \"{}\"", name));
    }
    return load;
}

void Enter(std::string name) {
    World& world = World::Get();
    currentName = std::move(name);
    world.clock.sceneLoadedAt = world.clock.now;
    log::Info(fmt::format("Scene \"{}\"", currentName));
    TheSource().beginAssets(currentName);
    hasEntered = true;
    // Waking comes last, so callbacks that run here already see the new name and load time.
    world.Wake(TheSource().build(currentName));
}

}  // namespace

bool SetSource(const Source& given) {
    source = given;
    return true;
}

void Load(std::string_view name) {
    Ask(name, SceneLoad::kReadyProgress);
}
void Load(int buildIndex) {
    Load(TheSource().names()[buildIndex]);
}
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) {
    return Ask(name, 0);
}
bool Exists(std::string_view name) {
    return TheSource().names().Contains(std::string(name));
}
bool IsLoading() {
    return request.has_value();
}
const std::string& CurrentName() {
    return currentName;
}
int CurrentIndex() {
    return TheSource().names().IndexOf(currentName);
}

void OpenPersistent() {
    const std::vector<SceneObject*> roots = TheSource().buildPersistent();
    for (SceneObject* root : roots) {
        World::Keep(*root);
    }
    World::Get().Wake(roots);
    World::Get().RunStarts();
}

void OpenFirst(std::string_view name) {
    Enter(std::string(name));
    World::Get().RunStarts();
}

void AdvanceLoad() {
    if (!request) return;
    // Keeps the load alive after the slot is emptied, because its progress is still written below.
    const std::shared_ptr<SceneLoad> load = request->load;
    if (load->progress < SceneLoad::kReadyProgress) {
        load->progress = std::min(load->progress + kProgressPerFrame, SceneLoad::kReadyProgress);
        return;
    }
    if (!load->allowActivation) return;

    World& world = World::Get();
    // The slot is emptied before the swap begins, so a load requested by a callback during the
    // swap stays pending for a later call.
    std::string name = std::exchange(request, std::nullopt)->name;
    world.DestroyRoots(false);
    // Taken before Enter, so the new scene's components are not among them.
    const List<Ref<Component>> survivors = FindAll<Component>();
    Enter(std::move(name));
    load->progress = 1;
    world.AnnounceSceneLoaded(survivors, CurrentIndex());
    world.RunStarts();
}

void ReleaseStaleAssets() {
    if (std::exchange(hasEntered, false)) TheSource().releaseStaleAssets();
}

void Forget() {
    request.reset();
    currentName.clear();
    hasEntered = false;
}

}  // namespace vantorra::scenes
