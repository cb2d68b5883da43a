#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vantorra::bake {

// A rectangle of values, top row first.
template <class Value>
class Raster {
public:
    explicit Raster(glm::ivec2 size, Value fill = {}) : _size(size), _values(size.x * size.y, fill) {}

    glm::ivec2 Size() const { return _size; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _size.x && y < _size.y; }
    Value& At(int x, int y) { return _values[y * _size.x + x]; }
    const Value& At(int x, int y) const { return _values[y * _size.x + x]; }

    // Calls `visit(x, y, value)` for every pixel.
    template <class Visitor>
    void ForEach(Visitor visit) {
        for (int y = 0; y < _size.y; ++y) {
            for (int x = 0; x < _size.x; ++x) {
                visit(x, y, At(x, y));
            }
        }
    }

private:
    glm::ivec2 _size;
    std::vector<Value> _values;
};

// How much of each pixel a shape covers.
using Mask = Raster<float>;

Mask Blurred(Mask mask, int radius);

// A picture in display colours with premultiplied alpha.
class Image : public Raster<glm::vec4> {
public:
    using Raster::Raster;

    // Lays a colour with plain alpha over a pixel.
    void Blend(int x, int y, glm::vec4 color);

    // The pixel at texture coordinates that repeat beyond 0..1.
    glm::vec4 Tiled(glm::vec2 uv) const;

    // Scaled down by averaging.
    Image Shrunk(glm::ivec2 size) const;

    std::string EncodePng() const;
};

}  // namespace vantorra::bake
