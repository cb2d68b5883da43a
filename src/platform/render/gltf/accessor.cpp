/*
 * Copies the array behind a glTF accessor into Vec4s or 32-bit indices. ReadVectors and
 * ReadIndices both start with Locate, which follows the accessor to its buffer view and buffer and
 * checks the whole range once. They then choose the number type from the accessor's component
 * type, and the loops fetch each number without checking again.
 */
#include "platform/render/gltf/accessor.h"

#include <cstring>
#include <limits>

#include "platform/base/error.h"

namespace vantorra::gltf {
namespace {

// Points into the file's own buffer, so it holds only as long as the model lives and its buffers
// stay unchanged.
struct Elements {
    const unsigned char* first = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int components = 0;
    int componentType = 0;
};

Elements Locate(const tinygltf::Model& file, int index) {
    const tinygltf::Accessor& accessor = At(file.accessors, index, "accessor");
    if (accessor.sparse.isSparse) throw Error("sparse accessors are not supported");
    const tinygltf::BufferView& view = At(file.bufferViews, accessor.bufferView, "buffer view");
    const std::vector<unsigned char>& bytes = At(file.buffers, view.buffer, "buffer").data;

    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int stride = accessor.ByteStride(view);
    // A Vec4 has room for four components, so the 9 and 16 of the larger matrices are refused. A
    // stride that cannot be worked out is negative and fails here too.
    if (components < 1 || components > 4 || componentSize < 1 || stride < 1) throw Error("an accessor has a bad type");

    // Each term is checked alone first, so that the sum cannot overflow.
    const bool isInside = std::max({view.byteOffset, accessor.byteOffset, accessor.count}) <= bytes.size() &&
                          accessor.count > 0 &&
                          view.byteOffset + accessor.byteOffset + (accessor.count - 1) * stride +
                                  static_cast<size_t>(components * componentSize) <=
                              bytes.size();
    // The last element needs only its own bytes, not a full stride: three float triples 24 bytes
    // apart take 2 * 24 + 12 = 60 bytes, not 72. A count of zero also fails, so callers get at
    // least one element.
    if (!isInside) throw Error("an accessor reaches outside its buffer");
    return {bytes.data() + view.byteOffset + accessor.byteOffset, static_cast<size_t>(stride), accessor.count,
            components, accessor.componentType};
}

template <class Number>
Number Fetch(const Elements& elements, size_t element, int component) {
    Number number;
    // Copying the bytes works at any address, where reading through a cast pointer would need the
    // number to be aligned.
    std::memcpy(&number, elements.first + element * elements.stride + component * sizeof(Number), sizeof(Number));
    return number;
}

template <class Number>
std::vector<Vec4> Vectors(const Elements& elements) {
    // Integers become fractions of their type's largest value, so a uint8_t of 51 reads as 0.2.
    // Floats keep their value.
    const float full = std::is_integral_v<Number> ? static_cast<float>(std::numeric_limits<Number>::max()) : 1;
    std::vector<Vec4> vectors(elements.count, Vec4(1));
    for (size_t i = 0; i < elements.count; ++i) {
        for (int component = 0; component < elements.components; ++component) {
            const float number = static_cast<float>(Fetch<Number>(elements, i, component)) / full;
            // Exporters write such normals for triangles without area.
            vectors[i][component] = std::isfinite(number) ? number : 0;
        }
    }
    return vectors;
}

template <class Number>
std::vector<uint32_t> Indices(const Elements& elements) {
    std::vector<uint32_t> indices(elements.count);
    for (size_t i = 0; i < elements.count; ++i) {
        // Indices are widened but not scaled. Whether one names an existing vertex is for the
        // caller to check.
        indices[i] = Fetch<Number>(elements, i, 0);
    }
    return indices;
}

}  // namespace

void RaiseMissing(const char* what, int index) {
    throw Error(fmt::format("{} {} does not exist", what, index));
}

std::vector<Vec4> ReadVectors(const tinygltf::Model& file, int accessor) {
    const Elements elements = Locate(file, accessor);
    switch (elements.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Vectors<float>(elements);
        case TINYGLTF_COMPONENT_TYPE_BYTE: return Vectors<int8_t>(elements);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return Vectors<int16_t>(elements);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Vectors<uint8_t>(elements);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Vectors<uint16_t>(elements);
        default: throw Error("a vertex attribute has a bad component type");
    }
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& file, int accessor) {
    const Elements elements = Locate(file, accessor);
    switch (elements.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Indices<uint8_t>(elements);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Indices<uint16_t>(elements);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Indices<uint32_t>(elements);
        default: throw Error("the indices have a bad component type");
    }
}

}  // namespace vantorra::gltf
