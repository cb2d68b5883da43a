#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace vantorra {
namespace content {
class Node;

// The file of a named asset, looked up among the registered files of `kind` ("models", "textures", "sounds"), or the
// empty text. A file under content/ replaces the baked one of the same name. A name is never used as a path.
std::string FindAssetFile(std::string_view kind, std::string_view name);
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
    bool operator==(const Asset&) const = default;

private:
    std::shared_ptr<T> _asset;
};

}  // namespace vantorra
