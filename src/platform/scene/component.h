#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/scene/asset.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace vantorra {
template <class T>
class Type;
namespace physics {
class Collider;
struct Contact;
}  // namespace physics

// A piece of behaviour on a scene object. docs/components.md shows how to write one.
class Component : public Referable {
public:
    SceneObject& Object() const { return *_object; }
    const TypeInfo& GetType() const { return *_type; }
    int Id() const { return _id; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an active object: between OnEnable and OnDisable.
    bool IsLive() const { return _live; }

    // Another component of the same object.
    template <class T>
    Ref<T> Get() const {
        return _object->Get<T>();
    }

    // Runs at once up to its first wait. It ends when the object is deactivated, but not when only this is disabled.
    // On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Timed calls count scaled seconds and fire even while the object is inactive. The name is only for cancelling.
    void CallLater(float seconds, std::function<void()> call, std::string name = {});
    void CallRepeatedly(float firstSeconds, float periodSeconds, std::function<void()> call, std::string name = {});
    void CancelCalls();
    void CancelCalls(std::string_view name);
    bool HasPendingCall(std::string_view name) const;

    // Wraps a callback that may be called after this component is gone, so that it then does nothing.
    template <class Callback>
    auto WhileAlive(Callback callback) const {
        return [lifetime = GetLifetime(), callback](auto&&... arguments) mutable {
            if (lifetime.IsAlive()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend class World;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only for a component whose OnCreate has run.
    virtual void OnDestroy() {}

    // A component that does not override one of these four is dropped from that phase at its first call.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnAfterFrame();
    virtual void OnGui();

    // For the active objects that survived the load.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

    // Sent to a pooled object and all below it.
    virtual void OnTakenFromPool() {}
    virtual void OnReturnedToPool() {}

public:
    // Called by the physics, also on disabled components.
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerStay(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    virtual void OnCollisionEnter(const physics::Contact& /*contact*/) {}

private:
    SceneObject* _object = nullptr;
    const TypeInfo* _type = nullptr;
    int _id = 0;
    bool _mayHaveRoutines = false;
    std::uint8_t _unusedPhases = 0;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _dying = false;
};

template <class T>
Ref<T> SceneObject::Get() const {
    for (Component* component : _components) {
        if (T* found = dynamic_cast<T*>(component)) return {found, component->GetLifetime()};
    }
    return {};
}

template <class T>
List<Ref<T>> SceneObject::GetAll() const {
    List<Ref<T>> all;
    for (Component* component : _components) {
        if (T* found = dynamic_cast<T*>(component)) all.emplace_back(found, component->GetLifetime());
    }
    return all;
}

template <class T>
Ref<T> SceneObject::GetInChildren(Include include) const {
    if (Ref<T> own = Get<T>()) return own;
    for (const SceneObject* child : _children) {
        if (include == Include::ActiveOnly && !child->_activeSelf) continue;
        if (Ref<T> found = child->GetInChildren<T>(include)) return found;
    }
    return {};
}

template <class T>
void SceneObject::Collect(List<Ref<T>>& all, Include include) const {
    for (Component* component : _components) {
        if (T* found = dynamic_cast<T*>(component)) all.emplace_back(found, component->GetLifetime());
    }
    for (const SceneObject* child : _children) {
        if (include == Include::Inactive || child->_activeSelf) child->Collect(all, include);
    }
}

template <class T>
List<Ref<T>> SceneObject::GetAllInChildren(Include include) const {
    List<Ref<T>> all;
    Collect(all, include);
    return all;
}

template <class T>
Ref<T> SceneObject::GetInParents() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (Ref<T> found = object->Get<T>()) return found;
    }
    return {};
}

template <class T>
Ref<T> SceneObject::Add() {
    return static_cast<T*>(&Add(typeid(T)));
}

}  // namespace vantorra
