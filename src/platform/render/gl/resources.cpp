/*
 * Keeps the graphics card's copies of meshes and textures in step with their originals. Binding
 * looks up the copy, compares its version with the original's and uploads when they differ, so
 * unchanged data is sent once. How a texture is filtered and repeated lies in shared samplers
 * rather than in the texture, so one copy serves every way of drawing it. Copies watch a token of
 * their original, and Sweep removes those whose original is gone. All of it needs a current OpenGL
 * context, destructors included.
 */
#include "platform/render/gl/resources.h"

#include <algorithm>
#include <cstring>

namespace vantorra::gl {
namespace {

GLuint MakeSampler(GLint shrinking, GLint enlarging, GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, shrinking);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, enlarging);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// Filtering then cannot drag the colour of invisible pixels into an outline.
std::vector<Pixel> Premultiplied(const Image& image, int first, int end) {
    std::vector<Pixel> pixels(image.pixels.begin() + first * image.width, image.pixels.begin() + end * image.width);
    for (Pixel& pixel : pixels) {
        if (pixel.a == UINT8_MAX) continue;
        // A red of 200 at an alpha of 128 becomes 200 * 128 / 255 = 100.
        pixel.r = static_cast<uint8_t>(pixel.r * pixel.a / UINT8_MAX);
        pixel.g = static_cast<uint8_t>(pixel.g * pixel.a / UINT8_MAX);
        pixel.b = static_cast<uint8_t>(pixel.b * pixel.a / UINT8_MAX);
    }
    return pixels;
}

void UploadPremultiplied(const Image& image, Texture::Rows rows) {
    const int first = math::Clamp(rows.first, 0, image.height);
    const int end = math::Clamp(rows.end, first, image.height);
    const std::vector<Pixel> pixels = Premultiplied(image, first, end);
    // A whole picture gets new storage of its own size. A few rows are written into the storage
    // that is there, so the first upload of a texture must be a whole one.
    if (end - first == image.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, image.width, end - first, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

// Each smaller picture averages two by two pixels of the one before, down to a single pixel. A software driver would
// make them by drawing, with a shader that it compiles at the first picture of each kind, on the game's thread.
void UploadMipmaps(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return;
    // The averages are taken of premultiplied pixels, so a transparent one adds no colour to its
    // neighbours.
    std::vector<Pixel> level = Premultiplied(image, 0, image.height);
    int width = image.width;
    int height = image.height;
    // A picture of 5 by 3 is followed by 2 by 1 and 1 by 1. The chain must reach a single pixel,
    // or the texture counts as incomplete for a sampler that uses mipmaps.
    for (int index = 1; width > 1 || height > 1; ++index) {
        const int smallerWidth = std::max(1, width / 2);
        const int smallerHeight = std::max(1, height / 2);
        std::vector<Pixel> smaller(static_cast<size_t>(smallerWidth) * smallerHeight);
        for (int y = 0; y < smallerHeight; ++y) {
            // The limits matter once a side is down to 1: the second row or column would lie
            // outside, and the first is taken twice instead.
            const Pixel* top = &level[static_cast<size_t>(std::min(2 * y, height - 1)) * width];
            const Pixel* bottom = &level[static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width];
            for (int x = 0; x < smallerWidth; ++x) {
                const int left = std::min(2 * x, width - 1);
                const int right = std::min(2 * x + 1, width - 1);
                const auto average = [&](uint8_t Pixel::*channel) {
                    // Adding 2 rounds to the nearest value. Without it 1, 1, 0 and 0 would give 0,
                    // and the picture would darken from level to level.
                    return static_cast<uint8_t>((top[left].*channel + top[right].*channel + bottom[left].*channel +
                                                 bottom[right].*channel + 2) /
                                                4);
                };
                smaller[static_cast<size_t>(y) * smallerWidth + x] = {average(&Pixel::r), average(&Pixel::g),
                                                                      average(&Pixel::b), average(&Pixel::a)};
            }
        }
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, smallerWidth, smallerHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     smaller.data());
        level = std::move(smaller);
        width = smallerWidth;
        height = smallerHeight;
    }
}

// The attributes of a vertex lie side by side, and those that the mesh lacks take no room. A software driver compiles
// a vertex shader for each arrangement of the attributes that it meets, so meshes with the same attributes share one.
void Upload(const Mesh& mesh, Geometry& geometry) {
    struct Field {
        Attribute attribute;
        int components;
        size_t size;
        const std::byte* values;
        size_t offset;
    };
    std::vector<Field> fields;
    size_t stride = 0;
    const auto add = [&]<class T>(Attribute attribute, int components, const std::vector<T>& values) {
        // An attribute takes part just when it has a value for every position. With positions,
        // normals and one set of coordinates, the offsets are 0, 12 and 24 and the stride is 32.
        if (values.size() != mesh.positions.size()) return;
        fields.push_back({attribute, components, sizeof(T), reinterpret_cast<const std::byte*>(values.data()), stride});
        stride += sizeof(T);
    };
    add(kPosition, 3, mesh.positions);
    add(kNormal, 3, mesh.normals);
    add(kUv, 2, mesh.uvs);
    add(kColor, 4, mesh.colors);
    add(kSecondUv, 2, mesh.secondUvs);

    // Entry i names the mesh's vertex that goes to place i of the buffer. The clustered indices
    // count these places, not the mesh's own vertices.
    const std::vector<uint32_t>& drawn = mesh.ClusteredVertices();
    std::vector<std::byte> bytes(drawn.size() * stride);
    for (const Field& field : fields) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            std::memcpy(bytes.data() + i * stride + field.offset, field.values + drawn[i] * field.size, field.size);
        }
    }
    // An attribute that an earlier version of the mesh had and this one lacks would otherwise stay
    // switched on, and read the new buffer by the old layout.
    geometry.Clear();
    geometry.SetVertices(bytes, GL_STATIC_DRAW);
    for (const Field& field : fields) {
        geometry.Describe(field.attribute, field.components, stride, field.offset);
    }
    geometry.SetIndices(mesh.ClusteredIndices(), GL_STATIC_DRAW);
}

}  // namespace

Geometry::Geometry() {
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
}

Geometry::~Geometry() {
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_array);
}

void Geometry::SetVertices(std::span<const std::byte> bytes, GLenum usage) {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(bytes), bytes.data(), usage);
}

void Geometry::SetIndices(std::span<const uint32_t> indices, GLenum usage) {
    // The binding of an index buffer belongs to the vertex array that is bound, so this geometry's
    // own must come first.
    Bind();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
}

void Geometry::Describe(Attribute attribute, int components, size_t stride, size_t offset) {
    Bind();
    // Describing an attribute again replaces its earlier layout, so Replicate sets each one once.
    std::erase_if(_fields, [&](const Field& field) { return field.attribute == attribute; });
    _fields.push_back({attribute, components, stride, offset});
    Point(_fields.back());
}

void Geometry::Clear() {
    Bind();
    for (const Field& field : _fields) {
        glDisableVertexAttribArray(field.attribute);
    }
    _fields.clear();
}

// Writes the layout into whichever vertex array the caller has bound, which is why it does not
// call Bind. Contexts can share buffers but not vertex arrays, so another context needs an array
// of its own.
void Geometry::Replicate() const {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    for (const Field& field : _fields) {
        Point(field);
    }
}

void Geometry::Point(const Field& field) const {
    const bool isColor = field.attribute == kColor;
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glEnableVertexAttribArray(field.attribute);
    // Colours are bytes that reach the shader as 0 to 1, with 255 as 1. The pointer holds an
    // offset into the bound vertex buffer, not an address.
    glVertexAttribPointer(field.attribute, field.components, isColor ? GL_UNSIGNED_BYTE : GL_FLOAT, isColor,
                          static_cast<GLsizei>(field.stride), reinterpret_cast<const void*>(field.offset));
}

void Geometry::Draw(int firstIndex, int indexCount) {
    // The start is given in bytes: index 6 lies at byte 24.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
}

void Geometry::Draw(int firstIndex, int indexCount, int firstVertex, int vertexCount) {
    // The end of the range is inclusive, hence the - 1, and vertexCount must be at least 1. The
    // indices must stay within the range, as the driver may prepare just those vertices.
    glDrawRangeElements(GL_TRIANGLES, firstVertex, firstVertex + vertexCount - 1, indexCount, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
}

Resources::Resources() : _pointSampler(MakeSampler(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE)) {
    for (const bool repeats : {false, true}) {
        const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // The first index of _samplers is whether the texture repeats, the second whether it uses
        // mipmaps.
        _samplers[repeats] = {MakeSampler(GL_LINEAR, GL_LINEAR, wrap),
                              MakeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, wrap)};
    }
    SetMissingAttributes();
}

// A shader reads these values for an attribute whose array is switched off, as Upload leaves those
// that a mesh lacks: a normal that points up, plain white, and second coordinates outside the
// picture. They belong to the context and not to a vertex array, so each context needs this call.
void SetMissingAttributes() {
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib2f(kSecondUv, -1, -1);
}

const Geometry& Resources::Bind(const Mesh& mesh) {
    Copy& copy = CopyOf(mesh);
    if (!copy.geometry) copy.geometry = std::make_unique<Geometry>();
    // The new version is noted in the same step as the comparison, so a mesh is uploaded once per
    // version.
    if (std::exchange(copy.version, mesh.Version()) != mesh.Version()) Upload(mesh, *copy.geometry);
    copy.geometry->Bind();
    return *copy.geometry;
}

void Resources::Bind(const Texture& texture, int unit, Sampling sampling) {
    Copy& copy = CopyOf(texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    if (texture.IsTarget()) {
        // A target that nothing has asked for through TargetOf has no picture yet, and texture 0
        // is bound. The wanted sampling is not used for targets: they neither repeat nor have
        // mipmaps.
        glBindTexture(GL_TEXTURE_2D, copy.target ? copy.target->Picture() : 0);
        glBindSampler(unit, texture.Format().isSmooth ? _samplers[0][0] : _pointSampler);
        return;
    }
    if (copy.texture == 0) glGenTextures(1, &copy.texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    if (copy.version != texture.Version()) {
        const Texture::Rows changed = texture.TakeChangedRows();
        // A version of 0 marks a copy that has no storage yet, so all rows go up whatever has
        // changed.
        UploadPremultiplied(texture.Pixels(), copy.version == 0 ? Texture::Rows{0, texture.Pixels().height} : changed);
        copy.version = texture.Version();
        // The smaller pictures were made from the old pixels. They are made again when a draw next
        // asks for them, so a texture that is never shrunk does not pay for them.
        copy.hasMipmaps = false;
    }
    if (sampling.usesMipmaps && !std::exchange(copy.hasMipmaps, true)) UploadMipmaps(texture.Pixels());
    glBindSampler(unit, _samplers[sampling.repeats][sampling.usesMipmaps]);
}

const Target& Resources::TargetOf(const Texture& texture) {
    Copy& copy = CopyOf(texture);
    const Texture::TargetFormat& format = texture.Format();
    // The target is made at the first request, with the size and format that the texture has then,
    // and kept from there on.
    if (!copy.target) {
        copy.target = std::make_unique<Target>(texture.Width(), texture.Height(), format.hasDepth, format.samples);
    }
    return *copy.target;
}

void Resources::Sweep() {
    std::erase_if(_copies, [](const auto& entry) {
        const bool isGone = entry.second.token.expired();
        // Deleting texture 0 does nothing, so copies of meshes and targets need no case of their
        // own. A mesh's Geometry frees its buffers as the entry goes.
        if (isGone) glDeleteTextures(1, &entry.second.texture);
        return isGone;
    });
}

// The entry is found by the token's address. The copy watches the token without owning it, so it
// does not keep the original alive.
Resources::Copy& Resources::CopyOf(const GpuBacked& original) {
    const auto [entry, isNew] = _copies.try_emplace(original.Token().get());
    if (isNew) entry->second.token = original.Token();
    return entry->second;
}

}  // namespace vantorra::gl
