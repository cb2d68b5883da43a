#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace vantorra {

// Making and destroying objects.

Ref<SceneObject> CreateObject(std::string name, Ref<SceneObject> parent = {});

// A deep copy of a template or a live object, named "...(Clone)". Its described fields are copied and references into
// the copied tree point into the copy. Creation and enable callbacks have run when this returns; start comes later.
// Without a pose it keeps the original's local one.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});
// `prepare` sees the copy before any of its callbacks has run.
Ref<SceneObject> InstantiatePrepared(Ref<SceneObject> original, const std::function<void(SceneObject&)>& prepare);

// Copies the component's object and answers with the component's counterpart.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Instantiate(Ref<T> original, Placement&&... placement) {
    return Instantiate(Ref<SceneObject>(original->Object()), placement...)->template Get<T>();
}

// Destroys an object with its children, or one component, at the end of the frame in which the delay has passed.
// An empty handle and a template are left alone.
void Destroy(Ref<Referable> target, float delaySeconds = 0);
void DestroyAtOnce(Ref<Referable> target);
// The object's root survives scene loads.
void KeepAcrossScenes(Ref<SceneObject> object);

// Searches. They answer in creation order.

enum class Among { ActiveObjects, Everything };  // everything: inactive objects and built templates too

using ComponentTest = bool (*)(Component&);
Component* FindComponent(ComponentTest isOfType, Among among);
std::vector<Component*> FindComponents(ComponentTest isOfType, Among among);

template <class T>
bool IsOfType(Component& component) {
    if constexpr (std::same_as<T, Component>)
        return true;
    else
        return dynamic_cast<T*>(&component) != nullptr;
}

// T may be a base class or an interface. Disabled components count.
template <class T>
Ref<T> Find(Among among = Among::ActiveObjects) {
    return Ref<Component>(FindComponent(IsOfType<T>, among)).As<T>();
}

template <class T>
List<Ref<T>> FindAll(Among among = Among::ActiveObjects) {
    List<Ref<T>> all;
    for (Component* component : FindComponents(IsOfType<T>, among)) {
        all.emplace_back(dynamic_cast<T*>(component), component->GetLifetime());
    }
    return all;
}

// By name, or by "Name/Child".
Ref<SceneObject> FindObject(std::string_view path);
Ref<SceneObject> FindWithTag(std::string_view tag);
List<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
List<Ref<SceneObject>> AllObjects(Among among = Among::ActiveObjects);
// Inactive ones too, but no templates.
List<Ref<SceneObject>> RootObjects();

// Runs `call` as one of the component's callbacks: an error ends the call, is logged with the component, and is
// counted.
void RunCallback(const Component& component, const std::function<void()>& call);

// Objects that are reused instead of destroyed. They keep their field values, and go with their scene.
namespace pool {
Ref<SceneObject> Take(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});
// An object that did not come from the pool is destroyed; one that is already back is left alone.
void Return(Ref<SceneObject> object, float delaySeconds = 0);
bool IsTaken(Ref<SceneObject> object);
}  // namespace pool

// A scene that loads over several frames. A routine can await it.
struct SceneLoad {
    static constexpr float kReadyProgress = 0.9F;

    // Runs to 0.9, waits there while `allowActivation` is false, and is 1 once the scene has replaced the old one.
    float progress = 0;
    bool allowActivation = true;

    bool IsDone() const { return progress >= 1; }
};

// Scenes. A load takes effect at the start of the next frame; of several in one frame the last holds.
namespace scenes {
// An unknown name is a fault and loads nothing.
void Load(std::string_view name);
void Load(int buildIndex);
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
bool Exists(std::string_view name);
bool IsLoading();
const std::string& CurrentName();
int CurrentIndex();
}  // namespace scenes

}  // namespace vantorra
