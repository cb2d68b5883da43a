#pragma once

#include <concepts>
#include <cstdint>

#include "platform/base/error.h"

namespace vantorra {

// Tells whether something still lives without touching it: a slot of a table, and how often that slot has been used.
struct Lifetime {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
    bool operator==(const Lifetime&) const = default;

    static inline std::uint32_t* generations = nullptr;
};

// The base of everything that a Ref can point at: scene objects, components, and plain objects that want weak handles.
class Referable {
public:
    Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable();

    Lifetime GetLifetime() const { return _lifetime; }

protected:
    // From now on every Ref to this reads as none, although its memory may stay a little longer.
    void Retire();

private:
    Lifetime _lifetime;
};

// A weak handle. It reads as none once its target is destroyed, and following an empty one raises a null-reference
// error. T may be an incomplete type wherever the handle is only held, tested or compared.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    // For a T that is an interface of the target rather than a Referable itself.
    Ref(T* target, Lifetime lifetime) : _target(target), _lifetime(lifetime) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) : _target(target) {
        if (target != nullptr) _lifetime = target->GetLifetime();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : _target(other.Get()), _lifetime(other.GetLifetime()) {}

    T* Get() const { return _lifetime.IsAlive() ? _target : nullptr; }
    T* operator->() const {
        if (!_lifetime.IsAlive()) RaiseNullReference();
        return _target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return _lifetime.IsAlive(); }

    // None when the target is not a U.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return target != nullptr ? Ref<U>(target, _lifetime) : Ref<U>();
    }

    Lifetime GetLifetime() const { return _lifetime; }

    // All empty handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return *this ? _lifetime == other.GetLifetime() : !other;
    }
    bool operator==(const T* target) const { return Get() == target; }

private:
    T* _target = nullptr;
    Lifetime _lifetime;
};

}  // namespace vantorra
