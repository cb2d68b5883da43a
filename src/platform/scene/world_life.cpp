/*
 * Creates scene objects and components, switches them on and off, and destroys them. Waking first
 * settles the activity flags of whole trees, then calls OnCreate, OnEnable or OnDisable in Turn
 * order and queues components for their start. Destruction marks the target as dying, switches it
 * off, calls OnDestroy where OnCreate was called, and then buries it: it is unlinked and put in
 * _graveyard, which DestroyDue empties. Callbacks can change the scene at any of these steps, so
 * Refs are tested again after them.
 */
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace vantorra {

// Never destroyed: handles in statics are read until the process ends.
World& World::Get() {
    static auto* world = new World;
    return *world;
}

World::Turn::Turn(Component& of) : order(of.GetType().order), id(of.Id()), component(of) {}

SceneObject& World::MakeObject(std::string name, SceneObject* parent, bool isTemplate) {
    auto* object = new SceneObject(std::move(name), _nextId++);
    object->_isTemplate = isTemplate;
    object->_parent = parent;
    if (parent != nullptr) parent->_children.push_back(object);
    // Ids come from a rising counter shared with components, so a new object belongs at the end of
    // the map and the hint makes the insertion cheap.
    _objects.emplace_hint(_objects.end(), object->_id, object);
    return *object;
}

Component& World::MakeComponent(SceneObject& object, const TypeInfo& type) {
    Component* component = type.create();
    component->_object = &object;
    component->_type = &type;
    component->_id = _nextId++;
    object._components.push_back(component);
    components.Add(*component);
    return *component;
}

void World::RefreshActivity(SceneObject& object, std::vector<Turn>& changed) {
    // An object is active when it is switched on itself, is no template, is alive and has an
    // active parent or none. A child that is switched on under an inactive parent is therefore
    // inactive.
    const bool active = object._activeSelf && !object._isTemplate && object.GetLifetime().IsAlive() &&
                        (object._parent == nullptr || object._parent->_active);
    // Children depend on this object through _active alone, so when it stays the same the walk can
    // stop here.
    if (active == object._active) return;
    object._active = active;
    for (Component* component : object._components) {
        changed.emplace_back(*component);
    }
    for (SceneObject* child : object._children) {
        RefreshActivity(*child, changed);
    }
}

// Every flag is set before the first callback, so that a creation callback can find what wakes with it.
void World::Wake(std::span<SceneObject* const> roots) {
    std::vector<Turn> changed;
    for (SceneObject* root : roots) {
        RefreshActivity(*root, changed);
    }
    // Sorting across all roots makes Turn order decide who is called first, not the place in the
    // tree.
    std::sort(changed.begin(), changed.end());
    for (const Turn& turn : changed) {
        if (turn.component) Wake(*turn.component);
    }
}

void World::Wake(SceneObject& root) {
    SceneObject* const roots[]{&root};
    Wake(roots);
}

// Any callback may switch things on or off again, so each step looks at the present state.
void World::Wake(Component& component) {
    const SceneObject& object = *component._object;
    // The flag is set before the call, so a nested Wake from OnCreate does not create twice. A
    // disabled component on an active object still gets OnCreate, but no OnEnable.
    if (object._active && !std::exchange(component._created, true)) Call(component, &Component::OnCreate);
    // Routines end when the object goes inactive; disabling just the component leaves them
    // running.
    if (!object._active && std::exchange(component._mayHaveRoutines, false)) scheduler.StopRoutinesOf(component);

    // This is worked out after OnCreate, which may have disabled the component or its object.
    const bool live = object._active && component._enabled && component.GetLifetime().IsAlive();
    // The new state is stored before the callback and compared with the old one, so a repeated
    // Wake without a change calls nothing.
    if (live == std::exchange(component._live, live)) return;
    if (live && !component._started) _unstarted.emplace_back(component);
    Call(component, live ? &Component::OnEnable : &Component::OnDisable);
}

// Marks the components of a whole tree so that RunStarts passes over them. The object's own _dying
// is left alone, because DestroyNow uses it to recognise a second entry.
void World::MarkDying(Referable& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) component->_dying = true;
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (Component* component : object->_components) {
            component->_dying = true;
        }
        for (SceneObject* child : object->_children) {
            MarkDying(*child);
        }
    }
}

void World::DestroyLater(Ref<Referable> target, float delay) {
    // Without a delay the target is marked at once and will not start any more, though it is
    // destroyed in DestroyDue. With a delay it carries on until due: 2 seconds asked for at time
    // 10 gives 12. A negative delay counts as zero.
    if (delay <= 0) MarkDying(*target);
    _doomed.push_back({target, clock.now + std::max(delay, 0.0F)});
}

void World::DestroyNow(Ref<Referable> target) {
    if (const Ref<Component> component = target.As<Component>()) {
        component->_dying = true;
        component->SetEnabled(false);
        if (component) FinishComponent(*component);
        if (component) Bury(*component);
    }
    const Ref<SceneObject> object = target.As<SceneObject>();
    // Stops here for a target that was a component, and for an object whose destruction is already
    // under way, as when its own OnDestroy destroys it again.
    if (!object || std::exchange(object->_dying, true)) return;
    MarkDying(*object);
    object->SetActive(false);
    if (!object) return;
    // Inactive ones must be included, as SetActive(false) has just switched the tree off.
    for (const Ref<Component>& component : object->GetAllInChildren<Component>(Include::Inactive)) {
        if (component) FinishComponent(*component);
    }
    if (object) Bury(*object);
}

// Clearing _created first limits OnDestroy to one call, and a component that never had OnCreate
// gets no OnDestroy either.
void World::FinishComponent(Component& component) {
    if (std::exchange(component._created, false)) Call(component, &Component::OnDestroy);
}

void World::Bury(Component& component) {
    if (component._mayHaveRoutines) scheduler.StopRoutinesOf(component);
    component._live = false;
    components.Remove(component);
    std::erase(component._object->_components, &component);
    component.Retire();
    // The component is kept until the graveyard is emptied, since one of its own callbacks may
    // still be running further up the stack.
    _graveyard.emplace_back(&component);
}

void World::Bury(SceneObject& object) {
    // Burying a child erases it from _children, so this takes the last one until none is left
    // instead of iterating over a list that shrinks.
    while (!object._children.empty()) {
        Bury(*object._children.back());
    }
    while (!object._components.empty()) {
        Bury(*object._components.back());
    }
    if (object._parent != nullptr) std::erase(object._parent->_children, &object);
    object._parent = nullptr;
    object._active = false;
    _objects.erase(object._id);
    object.Retire();
    _graveyard.emplace_back(&object);
}

void World::DestroyDue() {
    // A destruction callback may doom more.
    for (std::size_t index = 0; index < _doomed.size(); ++index) {
        // The index and the fresh size check allow _doomed to grow during the call, and DestroyNow
        // takes its Ref by value, so a reallocation cannot pull it away. Something doomed without
        // delay by a callback is destroyed in this same pass.
        if (_doomed[index].due <= clock.now) DestroyNow(_doomed[index].target);
    }
    // Entries not yet due still have a target and stay; those whose target went by another way are
    // dropped as well.
    std::erase_if(_doomed, [](const Doom& doom) { return !doom.target; });
    // The list is taken out of the member first, so anything buried while it is emptied lands in a
    // new one.
    std::exchange(_graveyard, {}).clear();
}

void World::DestroyRoots(bool keptOnesToo) {
    // All of the scene is still there while it is told, and what its last callbacks leave behind goes too.
    while (true) {
        List<Ref<SceneObject>> roots = RootObjects();
        roots.RemoveIf([=](const Ref<SceneObject>& root) { return root->_keptAcrossScenes && !keptOnesToo; });
        if (roots.empty()) return;
        for (const Ref<SceneObject>& root : roots) {
            if (root) root->SetActive(false);
        }
        for (const Ref<SceneObject>& root : roots) {
            if (!root) continue;
            for (const Ref<Component>& component : root->GetAllInChildren<Component>(Include::Inactive)) {
                if (component) FinishComponent(*component);
            }
        }
        for (const Ref<SceneObject>& root : roots) {
            if (root) Bury(*root);
        }
    }
}

// Templates are buried without callbacks: they never become active, so no OnCreate was called that
// OnDestroy would have to answer. A template inside another is gone by its turn, which the Ref
// test catches.
void World::DestroyTemplates() {
    for (const Ref<SceneObject>& object : AllObjects(Among::Everything)) {
        if (object && object->_isTemplate) Bury(*object);
    }
}

}  // namespace vantorra
