#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace vantorra::ui {

// Where a partly filled image starts. The two round ones start at `fillStart`.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };
DESCRIBE_ENUM(FillFrom, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

// Contain keeps the picture's shape inside the rectangle; Cover keeps it and crops.
enum class Fit { Contain, Cover, Stretch, Tile, Slice };
DESCRIBE_ENUM(Fit, Contain, Cover, Stretch, Tile, Slice);

enum class Gradient { None, Down, Right };
DESCRIBE_ENUM(Gradient, None, Down, Right);

// Auto stops the pointer at a panel that can be seen, and lets it through pictures and outlines.
enum class Blocks { Auto, Always, Never };
DESCRIBE_ENUM(Blocks, Auto, Always, Never);

// A picture, or without a sprite a panel: a rectangle that can be rounded, shaded, outlined and given a shadow.
class Image : public Graphic {
public:
    Sprite sprite;
    // Shows nothing while it has no sprite, and then takes no room in a layout.
    bool picture = false;
    Fit fit = Fit::Contain;
    // The part of the texture shown, from its bottom left. It may reach outside 0..1 and be mirrored.
    Rect uv{0, 0, 1, 1};
    // Tile: the size of one tile, by default the picture's. Slice: the width of the unstretched rim in pixels.
    Vec2 tile;
    float slice = 0;

    // A radius of half the height or more makes a pill or a disc.
    float radius = 0;
    // Makes the panel hollow, with a wall this thick.
    float ring = 0;
    float border = 0;
    Color borderColor;
    // The colour is multiplied by `shade` at the far end of the gradient.
    Gradient gradient = Gradient::None;
    Color shade{0.6F, 0.6F, 0.6F, 1};
    // How far a soft shadow, or with a bright colour a glow, reaches out.
    float shadow = 0;
    Color shadowColor{0, 0, 0, 0.45F};

    // How much is shown, 0..1.
    float fill = 1;
    FillFrom fillFrom = FillFrom::Left;
    // In degrees clockwise from the top.
    float fillStart = 0;
    float fillSweep = 360;

    Blocks blocks = Blocks::Auto;

    void Paint(Painter& painter, const Rect& rect) const override;
    Vec2 Measure(std::optional<float> width) const override;
    bool StopsPointer() const override;
    bool IsBlank() const override { return picture && !sprite; }
    static void Describe(Type<Image>& type);

private:
    void PaintWhole(Painter& painter, const Rect& rect) const;
    void PaintWedges(Painter& painter, const Rect& rect) const;
};

}  // namespace vantorra::ui
