/*
 * Turns loose triangles into shared vertex and index arrays and cuts them into runs that one draw
 * call can cover. Add compares its texture, clip and filtering with the last batch alone, so the
 * drawing order is kept and just neighbours merge. Plain triangles can also slip into a textured
 * batch through the white spot, by having their coordinates overwritten. The clip and the white
 * spot hold for the calls that follow, until they are changed or cleared.
 */
#include "platform/render/draw_list.h"

namespace vantorra {
namespace {

// Beyond this many texels a pixel, plain bilinear filtering starts to sparkle.
constexpr float kShrunkTexelsPerPixel = 2.2F;
constexpr float kUvSlack = 0.01F;

float DoubleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Both areas are doubled, which cancels out. A 64 by 64 texture on 32 by 32 pixels has 4096 texels
// against 1024 * 2.2 = 2253, so it is shrunk; on 44 by 44 pixels the limit is 4259 and it is not.
bool IsShrunk(const Texture& texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const float texels = DoubleArea(a.uv, b.uv, c.uv) * texture.Size().x * texture.Size().y;
    return texels > DoubleArea(a.position, b.position, c.position) * kShrunkTexelsPerPixel;
}

bool LeavesTexture(const DrawVertex& vertex) {
    return std::min(vertex.uv.x, vertex.uv.y) < -kUvSlack || std::max(vertex.uv.x, vertex.uv.y) > 1 + kUvSlack;
}

}  // namespace

void DrawList::Add(const Asset<Texture>& texture, std::span<const DrawVertex> vertices,
                   std::span<const uint32_t> indices) {
    if (indices.size() < 3) return;
    const uint32_t highest = *std::max_element(indices.begin(), indices.end());
    if (highest >= vertices.size()) RaiseIndexOutOfRange(highest, static_cast<long long>(vertices.size()));

    Batch batch{.texture = texture == Texture::White() ? nullptr : texture, .clip = _clip};
    if (batch.texture) {
        batch.repeats = std::any_of(vertices.begin(), vertices.end(), LeavesTexture);
        // The first triangle stands for the whole call.
        batch.isShrunk = IsShrunk(*texture, vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]);
    }
    bool isWhite = false;
    if (_whiteTexture && !_batches.empty() && _batches.back().clip == batch.clip) {
        Batch& last = _batches.back();
        isWhite = !batch.texture && last.texture == _whiteTexture;
        if (!last.texture && batch.texture == _whiteTexture) {
            // The plain batch before becomes a textured one: its own vertices, from
            // _lastBatchVertex on, move to the white spot, and the new triangles can then join it.
            for (size_t i = _lastBatchVertex; i < _vertices.size(); ++i) {
                _vertices[i].uv = _whiteUv;
            }
            last.texture = _whiteTexture;
            last.repeats = batch.repeats;
            last.isShrunk = batch.isShrunk;
        }
    }
    const auto joins = [&](const Batch& last) {
        return last.texture == batch.texture && last.clip == batch.clip && last.repeats == batch.repeats &&
               last.isShrunk == batch.isShrunk;
    };
    // A white run never passes joins, since its own texture is null, so isWhite has to let it in.
    if (_batches.empty() || (!isWhite && !joins(_batches.back()))) {
        batch.firstIndex = static_cast<int>(_indices.size());
        _batches.push_back(std::move(batch));
        _lastBatchVertex = _vertices.size();
    }

    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    if (isWhite) {
        for (size_t i = first; i < _vertices.size(); ++i) {
            _vertices[i].uv = _whiteUv;
        }
    }
    // With 4 vertices already in the list, an index of 2 becomes 6.
    for (const uint32_t index : indices) {
        _indices.push_back(first + index);
    }
    _batches.back().indexCount += static_cast<int>(indices.size());
}

void DrawList::AddQuad(const Asset<Texture>& texture, Rect place, Color color, Rect uv) {
    static constexpr uint32_t kIndices[] = {0, 1, 2, 0, 2, 3};
    const Pixel pixel = ToPixel(color);
    const DrawVertex corners[] = {
        {place.Min(), uv.Min(), pixel},
        {{place.Max().x, place.y}, {uv.Max().x, uv.y}, pixel},
        {place.Max(), uv.Max(), pixel},
        {{place.x, place.Max().y}, {uv.x, uv.Max().y}, pixel},
    };
    Add(texture, corners, kIndices);
}

void DrawList::SetWhiteSpot(const Asset<Texture>& texture, Vec2 uv) {
    _whiteTexture = texture;
    _whiteUv = uv;
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clip = {};
    _whiteTexture = nullptr;
    _lastBatchVertex = 0;
}

}  // namespace vantorra
