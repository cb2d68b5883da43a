#pragma once

#include <cstddef>
#include <memory>

#include "platform/base/error.h"

namespace vantorra {
namespace content {
class Node;
}  // namespace content

// Shared hold on a mesh, picture, sound or the like. Following an empty one raises a null-reference error.
// A field of this type is filled from content by `static Asset<T> T::Load(const content::Node&)`.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}

    static Asset FromContent(const content::Node& node) { return T::Load(node); }

    T* Get() const { return _asset.get(); }
    T* operator->() const {
        if (!_asset) RaiseNullReference();
        return _asset.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return _asset != nullptr; }
    // How many holds there are on it, this one included.
    long HoldCount() const { return _asset.use_count(); }
    // A hold that does not keep it.
    std::weak_ptr<T> Watch() const { return _asset; }
    bool operator==(const Asset&) const = default;

private:
    std::shared_ptr<T> _asset;
};

}  // namespace vantorra
