#pragma once

#include <typeinfo>

#include "platform/scene/scene.h"

namespace vantorra {

// The template that is named after a component type, if the game ships one.
Ref<SceneObject> FindTemplateOfType(const std::type_info& type);

// For a component's OnCreate. The first one is published in `instance` and outlives its scene; the object of any later
// one is destroyed. Tells whether `component` was the first.
template <class T>
bool PublishForTheRun(Ref<T>& instance, T& component) {
    if (instance) {
        Destroy(component.Object());
        return false;
    }
    instance = component;
    KeepAcrossScenes(component.Object());
    return true;
}

// The base of a service that lasts for the whole run and may be asked for before its object has woken.
template <class T>
class SingletonPersistent : public Component {
public:
    // Raises a null-reference error when there is no T anywhere.
    static Ref<T> Instance() {
        if (!mInstance) {
            mInstance = Search();
            mInstance->Initialize();
        }
        return mInstance;
    }

    // Runs once, when the component becomes the instance.
    virtual void Initialize() {}

private:
    void OnCreate() final {
        T& self = static_cast<T&>(*this);
        if (mInstance.Get() == &self) return;
        if (PublishForTheRun(mInstance, self)) Initialize();
    }

    static Ref<T> Search() {
        if (const Ref<T> active = Find<T>()) {
            KeepAcrossScenes(active->Object());
            return active;
        }
        if (const Ref<T> dormant = Find<T>(Among::Everything)) return dormant;
        return FindTemplateOfType(typeid(T))->template Get<T>();
    }

    static inline Ref<T> mInstance;
};

// The base of a component that lives in one scene. The one created last is the instance.
template <class T>
class SingletonObject : public Component {
public:
    static Ref<T> Instance() { return _instance; }

protected:
    void OnCreate() override { _instance = static_cast<T*>(this); }

private:
    static inline Ref<T> _instance;
};

}  // namespace vantorra
