#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/argument.h"
#include "platform/scene/ref.h"

namespace vantorra {

// A list of callbacks. Each belongs to an owner and goes with it, so nobody has to unsubscribe to be safe.
// Callbacks may subscribe and unsubscribe while it is raised; the change counts from the next time.
template <class... Arguments>
class Event {
public:
    using Callback = std::function<void(Arguments...)>;

    // With a null owner the callback stays until Clear.
    void Add(const Referable* owner, Callback callback) {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.IsAlive(); });
        _listeners.push_back({owner != nullptr ? owner->GetLifetime() : Lifetime{}, std::move(callback)});
    }
    // Removes all of the owner's callbacks.
    void Remove(const Referable* owner) {
        const Lifetime lifetime = owner != nullptr ? owner->GetLifetime() : Lifetime{};
        std::erase_if(_listeners, [lifetime](const Listener& listener) { return listener.owner == lifetime; });
    }
    void Clear() { _listeners.clear(); }
    bool HasListeners() const { return !_listeners.empty(); }

    void Raise(Arguments... arguments) const {
        const std::vector<Listener> listeners = _listeners;
        for (const Listener& listener : listeners) {
            if (listener.IsAlive()) listener.callback(arguments...);
        }
    }

private:
    struct Listener {
        Lifetime owner;
        Callback callback;

        bool IsAlive() const { return owner.generation == 0 || owner.IsAlive(); }
    };

    std::vector<Listener> _listeners;
};

// One call that content has bound to a control: "Shop.Open" or "Panel.SetActive(false)".
struct Binding {
    Ref<Referable> target;
    std::string operation;
    bool hasArgument = false;
    Argument argument;

    // Without an argument of its own it passes `given` on, if the operation takes one.
    void Call(const Argument& given) const;
};

struct BindingList {
    std::vector<Binding> bindings;
};

// An event that content can bind operations to. Clear and Remove leave those bindings alone.
template <class... Arguments>
class Action : public BindingList, public Event<Arguments...> {
    static_assert(sizeof...(Arguments) <= 1);

public:
    void Raise(Arguments... arguments) const {
        for (const Binding& binding : std::vector<Binding>(bindings)) {
            binding.Call(Argument(arguments...));
        }
        Event<Arguments...>::Raise(arguments...);
    }
};

}  // namespace vantorra
