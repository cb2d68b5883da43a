#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

// Checked reading of a glTF file's arrays. Whatever points outside the file raises an Error.
namespace vantorra::gltf {

[[noreturn]] void RaiseMissing(const char* what, int index);

template <class T>
const T& At(const std::vector<T>& items, int index, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) RaiseMissing(what, index);
    return items[index];
}

// Components that the accessor lacks read as 1.
std::vector<Vec4> ReadVectors(const tinygltf::Model& file, int accessor);
std::vector<uint32_t> ReadIndices(const tinygltf::Model& file, int accessor);

}  // namespace vantorra::gltf
