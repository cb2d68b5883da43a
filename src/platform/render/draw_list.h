#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/texture.h"

namespace vantorra {

// Pixels and texture coordinates both start at the TOP left. The colour's alpha is straight, not premultiplied.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Pixel color;
};

// Flat triangles that are drawn over the scene in the order given. Neighbours that share a texture and a clip become
// one draw call. A texture repeats where its coordinates leave 0..1; without one, triangles are plain and cheapest.
class DrawList {
public:
    struct Batch {
        Asset<Texture> texture;
        // Empty for the whole screen.
        Rect clip;
        bool repeats = false;
        bool isShrunk = false;
        int firstIndex = 0;
        int indexCount = 0;
    };

    // `indices` count from the first of `vertices`.
    void Add(const Asset<Texture>& texture, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
    void AddQuad(const Asset<Texture>& texture, Rect place, Color color = {}, Rect uv = {0, 0, 1, 1});
    // Plain triangles next to triangles of `texture` may be drawn from its point `uv`, which must lie amid opaque
    // white: they then join its batch. A draw call costs a software driver more than the triangles of a whole HUD.
    void SetWhiteSpot(const Asset<Texture>& texture, Vec2 uv);
    void SetClip(Rect clip) { _clip = clip; }
    void ClearClip() { _clip = {}; }
    void Clear();

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    std::vector<DrawVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    Rect _clip;
    Asset<Texture> _whiteTexture;
    Vec2 _whiteUv;
    // Where the vertices of the last batch start.
    size_t _lastBatchVertex = 0;
};

}  // namespace vantorra
