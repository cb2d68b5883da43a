/*
 * Builds a picture by painting its layers in order onto one image, later ones on top. PaintLayer
 * descends into groups and otherwise paints another picture, a photographed view or a figure.
 * Figures are blended with plain-alpha colours, whereas pictures and views are already
 * premultiplied and are composed directly. In both cases the halo is painted first, so that it
 * stays behind.
 */
#include "bake/picture/make_picture.h"

#include <algorithm>

#include "bake/kitchen.h"
#include "bake/picture/figures.h"
#include "bake/picture/photograph.h"

namespace vantorra::bake {
namespace {

constexpr int kLargestSide = 4096;

// The first and last row that a mask touches.
glm::ivec2 RowsOf(Mask& mask) {
    // An untouched mask leaves the first row below the last; PaintFigure copes, as it then paints
    // no pixel.
    glm::ivec2 rows(mask.Size().y, 0);
    mask.ForEach([&](int, int y, float coverage) {
        if (coverage > 0) rows = {std::min(rows.x, y), y};
    });
    return rows;
}

// [colour, radius, drop, strength]: a shadow or a glow behind a figure.
void PaintHalo(Image& image, const Mask& mask, const Recipe& halo) {
    const glm::vec4 color = halo.At(0).Color();
    const int drop = halo.At(2).Integer();
    const float strength = halo.At(3).Number(1);
    // Blurs the figure's mask and paints it `drop` pixels lower. The strength widens the solid
    // core: with 3, a coverage of 0.2 becomes 0.6 and anything from a third up becomes full.
    Blurred(mask, halo.At(1).Integer(2)).ForEach([&](int x, int y, float coverage) {
        if (!image.Contains(x, y + drop)) return;
        image.Blend(x, y + drop, {glm::vec3(color), color.a * std::min(1.0F, coverage * strength)});
    });
}

// A `color` is one colour, or a list that runs from the figure's top to its bottom.
void PaintFigure(Image& image, const Recipe& layer) {
    Mask mask = CoverageOf(layer, image.Size());
    if (layer["halo"]) PaintHalo(image, mask, layer["halo"]);
    std::vector<glm::vec4> stops;
    for (const Recipe& stop : layer["color"].Items()) {
        stops.push_back(stop.Color());
    }
    // A color that yields no list items is read as a single colour, which then runs through the
    // same code as a gradient.
    if (stops.empty()) stops.push_back(layer["color"].Color());
    const glm::ivec2 rows = RowsOf(mask);
    // With 3 colours over rows 10 to 50 this is 2 / 40 = 0.05, so row 30 is at position 1, the
    // middle colour. The lower bound of 1 avoids dividing by zero for a figure one row high.
    const float stopsPerRow = (stops.size() - 1.0F) / std::max(1, rows.y - rows.x);
    // The last row is at the last colour's position, and the mix below also reads the one after
    // it. The copy has to come after `stopsPerRow`, which counts the colours.
    stops.push_back(stops.back());
    mask.ForEach([&](int x, int y, float coverage) {
        // Also keeps the index valid, since rows outside the figure would have positions beyond
        // the stops.
        if (coverage <= 0) return;
        const float position = (y - rows.x) * stopsPerRow;
        const auto stop = static_cast<size_t>(position);
        const glm::vec4 color = glm::mix(stops[stop], stops[stop + 1], position - stop);
        image.Blend(x, y, {glm::vec3(color), color.a * coverage});
    });
}

void PaintImage(Image& image, const Image& top, const Recipe& layer) {
    // Centres the top picture and then shifts it by `at`; pixels that it does not reach count as
    // transparent.
    const glm::ivec2 corner = (image.Size() - top.Size()) / 2 + glm::ivec2(layer["at"].Vec2());
    const auto pixelAt = [&](int x, int y) {
        return top.Contains(x - corner.x, y - corner.y) ? top.At(x - corner.x, y - corner.y) : glm::vec4(0);
    };
    if (layer["halo"]) {
        Mask mask(image.Size());
        // The picture's alpha serves as the mask, so the halo follows its outline and not its
        // rectangle.
        mask.ForEach([&](int x, int y, float& coverage) { coverage = pixelAt(x, y).a; });
        PaintHalo(image, mask, layer["halo"]);
    }
    image.ForEach([&](int x, int y, glm::vec4& pixel) {
        const glm::vec4 over = pixelAt(x, y);
        // Colours in `over` already contain their alpha, so only the pixel beneath is scaled.
        pixel = over + pixel * (1 - over.a);
    });
}

void PaintLayer(Image& image, const Recipe& layer, Kitchen& kitchen) {
    layer.AllowKeys(
        {"layers", "picture", "view", "at", "size", "turn", "scale", "mirror", "repeat", "color", "halo", "outside"},
        {"circle", "rect", "polygon", "star", "line", "arc", "text", "symbol", "blotches", "round", "stroke", "soft",
         "slant", "spacing", "cover", "blocks", "seed"});
    if (layer["layers"]) {
        for (const Recipe& inner : layer["layers"].Items()) {
            // Inner layers paint straight onto the same image, so a group is not composed
            // separately first.
            PaintLayer(image, inner, kitchen);
        }
    } else if (layer["picture"]) {
        const Image& picture = kitchen.PictureNamed(layer["picture"]);
        // Without a `size` the picture keeps its own, and shrinking then merely copies it.
        PaintImage(image, picture.Shrunk(layer["size"].Vec2(picture.Size())), layer);
    } else if (layer["view"]) {
        PaintImage(image, Photograph(layer["view"], layer["size"].Vec2(image.Size()), kitchen), layer);
    } else {
        PaintFigure(image, layer);
    }
}

}  // namespace

Image MakePicture(const Recipe& recipe, Kitchen& kitchen) {
    recipe.AllowKeys({"size", "layers"});
    const glm::ivec2 size = recipe.Required("size").Vec2();
    // Clamping changes a size with any side below 1 or above 4096. The check comes before the
    // image is created, whose memory depends on the size.
    if (glm::clamp(size, 1, kLargestSide) != size) recipe.Fail("the size is out of range");
    Image image(size);
    for (const Recipe& layer : recipe["layers"].Items()) {
        PaintLayer(image, layer, kitchen);
    }
    return image;
}

}  // namespace vantorra::bake
