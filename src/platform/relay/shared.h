#pragma once

#include <memory>

namespace vantorra::relay {

[[noreturn]] void RaiseMissing(const char* what);

// A counted reference to a network player or a room. What it names stays readable after it has left the client's
// lists, and following an empty one raises the same null-reference error as an empty Ref.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    explicit Shared(std::shared_ptr<T> target) : _target(std::move(target)) {}

    T& operator*() const {
        if (!_target) RaiseMissing(T::kNoun);
        return *_target;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return _target != nullptr; }
    bool operator==(const Shared&) const = default;

private:
    std::shared_ptr<T> _target;
};

class NetPlayer;
class Room;
using PlayerRef = Shared<NetPlayer>;
using RoomRef = Shared<Room>;

}  // namespace vantorra::relay
