#pragma once

#include <optional>
#include <string_view>

#include "platform/render/texture.h"

namespace vantorra::ui {

enum class Face { Regular, Bold, Symbols };

// How far the pen moves, as a share of the text's size. It is the same at every resolution, and so is all layout.
float AdvanceOf(Face face, char32_t character);
std::optional<char32_t> SymbolNamed(std::string_view name);

struct Glyph {
    // In pixels from the pen on the baseline, y upwards.
    Rect place;
    // From the top left of the atlas.
    Rect uv;
};

// Draws the glyph into the atlas when it is first asked for.
const Glyph& GlyphOf(Face face, char32_t character, int pixelSize);
const Asset<Texture>& GlyphAtlas();
// A point of the atlas amid opaque white, from which plain shapes can be drawn in one batch with the letters.
Vec2 GlyphAtlasWhiteSpot();
// Empties an atlas that has run full. Call it before a frame asks for any glyph.
void TidyGlyphAtlas();

}  // namespace vantorra::ui
