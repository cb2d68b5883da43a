/*
 * Makes, destroys and searches scene objects through World::Get(). A created object is woken
 * before the caller gets it, and both ways of destroying pass a check that spares templates. The
 * object searches walk the World's whole object list and collect handles, while the component
 * searches are handed on to its `components`.
 */
#include "platform/scene/world.h"

namespace vantorra {
namespace {

// A component is judged by the object it sits on. A target that is neither a component nor an
// object gives false.
bool IsDestructible(Ref<Referable> target) {
    if (const Ref<Component> component = target.As<Component>()) return !component->Object().IsTemplate();
    const Ref<SceneObject> object = target.As<SceneObject>();
    return object && !object->IsTemplate();
}

template <class Test>
List<Ref<SceneObject>> ObjectsWhere(Test test) {
    List<Ref<SceneObject>> found;
    // The test runs during the walk over the World's own container, so it must not make or destroy
    // objects.
    for (const auto& [id, object] : World::Get().Objects()) {
        if (test(*object)) found.Add(object);
    }
    return found;
}

}  // namespace

Ref<SceneObject> CreateObject(std::string name, Ref<SceneObject> parent) {
    SceneObject& object = World::Get().MakeObject(std::move(name), parent.Get(), false);
    World::Get().Wake(object);
    return object;
}

void Destroy(Ref<Referable> target, float delaySeconds) {
    if (IsDestructible(target)) World::Get().DestroyLater(target, delaySeconds);
}

void DestroyAtOnce(Ref<Referable> target) {
    if (IsDestructible(target)) World::Get().DestroyNow(target);
}

void KeepAcrossScenes(Ref<SceneObject> object) {
    World::Keep(object->Root());
}

Component* FindComponent(ComponentTest isOfType, Among among) {
    return World::Get().components.First(isOfType, among);
}

std::vector<Component*> FindComponents(ComponentTest isOfType, Among among) {
    return World::Get().components.All(isOfType, among);
}

Ref<SceneObject> FindObject(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Any active object can match the first name, not only a root. For "Car/Door/Lock" each active
    // "Car" is asked for "Door/Lock", and one without it does not end the search.
    for (const auto& [id, object] : World::Get().Objects()) {
        if (!object->IsActive() || object->Name() != name) continue;
        const Ref<SceneObject> found =
            slash == std::string_view::npos ? object : object->FindChild(path.substr(slash + 1));
        if (found && found->IsActive()) return found;
    }
    return {};
}

Ref<SceneObject> FindWithTag(std::string_view tag) {
    const List<Ref<SceneObject>> tagged = FindAllWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

List<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
    return ObjectsWhere([tag](const SceneObject& object) { return object.IsActive() && object.Tag() == tag; });
}

List<Ref<SceneObject>> AllObjects(Among among) {
    return ObjectsWhere([among](const SceneObject& object) { return among == Among::Everything || object.IsActive(); });
}

List<Ref<SceneObject>> RootObjects() {
    return ObjectsWhere([](const SceneObject& object) { return !object.Parent() && !object.IsTemplate(); });
}

}  // namespace vantorra
