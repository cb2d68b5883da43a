#pragma once

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/target.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace vantorra::gl {

// The inputs of every vertex shader.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor, kSecondUv };

struct Sampling {
    bool repeats = false;
    bool usesMipmaps = false;
};

// Vertices and their indices in the driver's hands.
class Geometry {
public:
    // How the vertex shader reads an attribute.
    struct Field {
        Attribute attribute;
        int components;
        size_t stride;
        size_t offset;

        auto operator<=>(const Field&) const = default;
    };
    using Layout = std::vector<Field>;

    Geometry();
    ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    void Bind() const { glBindVertexArray(_array); }
    // These three leave it bound.
    void SetVertices(std::span<const std::byte> bytes, GLenum usage);
    void SetIndices(std::span<const uint32_t> indices, GLenum usage);
    void Describe(Attribute attribute, int components, size_t stride, size_t offset);
    // Forgets all attributes.
    void Clear();

    // Sets up the vertex array bound in another context, which shares this one's buffers, to read them the same way.
    void Replicate() const;
    const Layout& GetLayout() const { return _fields; }

    static void Draw(int firstIndex, int indexCount);
    // The indices reach only the vertices from `firstVertex` on, which spares the driver from searching them.
    static void Draw(int firstIndex, int indexCount, int firstVertex, int vertexCount);

private:
    void Point(const Field& field) const;

    GLuint _array = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    Layout _fields;
};

// What a vertex shader reads for an attribute that a mesh lacks, in the current context.
void SetMissingAttributes();

// The driver's copies of the game's meshes and textures, made at first use.
class Resources {
public:
    Resources();

    const Geometry& Bind(const Mesh& mesh);
    void Bind(const Texture& texture, int unit, Sampling sampling);
    const Target& TargetOf(const Texture& texture);
    // Drops the copies of what the game no longer has.
    void Sweep();

private:
    struct Copy {
        std::weak_ptr<const char> token;
        int version = 0;
        bool hasMipmaps = false;
        GLuint texture = 0;
        std::unique_ptr<Geometry> geometry;
        std::unique_ptr<Target> target;
    };

    Copy& CopyOf(const GpuBacked& original);

    // A token's address is not reused while a weak pointer to it lives.
    std::unordered_map<const char*, Copy> _copies;
    std::array<std::array<GLuint, 2>, 2> _samplers{};
    GLuint _pointSampler = 0;
};

}  // namespace vantorra::gl
