#pragma once

#include <vector>

#include "platform/base/enum_names.h"
#include "platform/render/texture.h"

namespace vantorra {

// The outlines that particles, trails and flares can have. They share one picture, and so one draw call.
enum class SpriteShape { Glow, Puff, Billow, Star, Ring, Shard, Band, Plume };
DESCRIBE_ENUM(SpriteShape, Glow, Puff, Billow, Star, Ring, Shard, Band, Plume);

// Its red is a shape's light and its green the shape's cover.
const Asset<Texture>& SpriteSheet();
Rect PlaceInSpriteSheet(SpriteShape shape);

// A designer's colour over a life: evenly spaced colours with straight lines between them. White without any.
struct Gradient {
    std::vector<Color> colors;

    Color Evaluate(float fraction) const;
    static Gradient FromContent(const content::Node& node);
};

}  // namespace vantorra
