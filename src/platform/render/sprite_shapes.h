#pragma once

#include <array>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/render/texture.h"

namespace vantorra {

// The outlines that particles, trails and flares can have. They share one picture, and so one draw call.
enum class SpriteShape { Glow, Puff, Billow, Star, Ring, Shard, Band, Plume };
DESCRIBE_ENUM(SpriteShape, Glow, Puff, Billow, Star, Ring, Shard, Band, Plume);

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    // Premultiplied: with no alpha it only adds light.
    Pixel color;
};

// Its red is a shape's light and its green the shape's cover.
const Asset<Texture>& SpriteSheet();
Rect PlaceInSpriteSheet(SpriteShape shape);
// `right` and `up` reach from the middle to the edges.
std::array<SpriteVertex, 4> SpriteCorners(SpriteShape shape, Vec3 center, Vec3 right, Vec3 up, Pixel color);

// A designer's colour over 0..1, with straight lines between its stops. White without any. In content it is one colour,
// a list of evenly spaced ones, or colours by their place.
struct Gradient {
    struct Stop {
        float place = 0;
        Color color;
    };

    std::vector<Stop> stops;

    Color Evaluate(float fraction) const;
    static Gradient FromContent(const content::Node& node);
};

}  // namespace vantorra
