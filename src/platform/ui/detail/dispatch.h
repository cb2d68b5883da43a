#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"

namespace vantorra::ui {

// The nearest object at or above `object` that has a listener of that kind.
template <class Listener>
Ref<SceneObject> ListeningAbove(Ref<SceneObject> object) {
    while (object && !object->Get<Listener>()) {
        object = object->Parent();
    }
    return object;
}

// Calls every enabled listener of the object, each as a callback of its own.
template <class Listener, class... Parameters, class... Arguments>
void Tell(Ref<SceneObject> object, void (Listener::*method)(Parameters...), const Arguments&... arguments) {
    if (!object) return;
    for (const Ref<Component>& component : object->GetAll<Component>()) {
        const Ref<Listener> listener = component.template As<Listener>();
        if (listener && component->IsEnabled()) RunCallback(*component, [&] { ((*listener).*method)(arguments...); });
    }
}

// Unless the object's control is not interactable.
void TellClick(Ref<SceneObject> object, const PointerEvent& event);

void DispatchPointers();
void DispatchKeys();
// Whether the focus came from the gamepad, and so needs a frame.
bool IsFocusFramed();
void HideFocusFrame();

}  // namespace vantorra::ui
