/*
 * Renders a row of text or one named symbol into a mask with FreeType. DrawLettering looks up the
 * glyphs, traces them once to measure their ink and a second time to plot it, shifted so that the
 * ink is centred.
 */
#include "bake/picture/lettering.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vantorra::bake {
namespace {

constexpr const char* kTextFont = "/usr/share/fonts/truetype/play/Play-Bold.ttf";
constexpr const char* kSymbolFont =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
// FreeType's matrices hold 16.16 fixed-point numbers, in which this is 1.
constexpr float kFixedOne = 65536;

// A font at one size. Each has a FreeType library of its own, as those may not be shared between threads.
class Font {
public:
    Font(const char* path, int size, float slant) {
        if (FT_Init_FreeType(&_library) != 0) throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(_library, path, 0, &_face) != 0) {
            // The destructor does not run when a constructor throws, so the library has to be
            // released here.
            FT_Done_FreeType(_library);
            throw std::runtime_error(std::string("cannot open the font ") + path);
        }
        FT_Set_Pixel_Sizes(_face, 0, size);
        // Moves each point sideways by slant times its height: with 0.2, ink 10 pixels above the
        // baseline shifts 2 to the right.
        FT_Matrix shear{FT_Fixed(kFixedOne), FT_Fixed(slant * kFixedOne), 0, FT_Fixed(kFixedOne)};
        FT_Set_Transform(_face, &shear, nullptr);
    }
    // A copy would release the same library a second time.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    // Releasing the library also closes the face that was opened from it.
    ~Font() { FT_Done_FreeType(_library); }

    FT_UInt GlyphOf(char character) const { return FT_Get_Char_Index(_face, character); }
    FT_UInt GlyphNamed(const std::string& name) const { return FT_Get_Name_Index(_face, name.c_str()); }

    // Calls `plot(position, coverage)` for every inked pixel of a row of glyphs that starts at the origin.
    template <class Plotter>
    void Trace(const std::vector<FT_UInt>& glyphs, int spacing, Plotter plot) {
        int pen = 0;
        for (const FT_UInt glyph : glyphs) {
            // A glyph that fails to load is skipped, along with its advance.
            if (FT_Load_Glyph(_face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
            const FT_GlyphSlotRec& slot = *_face->glyph;
            for (int y = 0; y < static_cast<int>(slot.bitmap.rows); ++y) {
                for (int x = 0; x < static_cast<int>(slot.bitmap.width); ++x) {
                    const unsigned char ink = slot.bitmap.buffer[y * slot.bitmap.pitch + x];
                    // `bitmap_top` counts upwards from the baseline, while rows count downwards,
                    // hence the subtraction.
                    if (ink > 0) plot(glm::ivec2(pen + slot.bitmap_left + x, y - slot.bitmap_top), ink / 255.0F);
                }
            }
            // Advances come in 64ths of a pixel, and 32 rounds them to the nearest: 360 becomes 6.
            pen += static_cast<int>((slot.advance.x + 32) / 64) + spacing;
        }
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

}  // namespace

void DrawLettering(Mask& mask, const Recipe& layer, glm::vec2 middle) {
    const Recipe symbol = layer["symbol"];
    Font font(symbol ? kSymbolFont : kTextFont, layer.Required("size").Integer(), layer["slant"].Number());
    std::vector<FT_UInt> glyphs;
    if (symbol) glyphs.push_back(font.GlyphNamed(symbol.Word()));
    for (const char character : layer["text"].Word()) {
        glyphs.push_back(font.GlyphOf(character));
    }
    // FreeType answers 0 for a character or name that the font lacks.
    if (std::count(glyphs.begin(), glyphs.end(), 0) > 0) layer.Fail("the font has no such glyph");

    const int spacing = layer["spacing"].Integer();
    // Starts with the bounds inside out, so that the first inked pixel sets both. Without ink they
    // cancel out and nothing is plotted.
    glm::ivec2 low(1 << 20);
    glm::ivec2 high(-(1 << 20));
    font.Trace(glyphs, spacing, [&](glm::ivec2 pixel, float) {
        low = glm::min(low, pixel);
        high = glm::max(high, pixel + 1);
    });
    // Centres the ink itself rather than the advances, so side bearings do not push a symbol off
    // the middle.
    const glm::ivec2 origin = glm::ivec2(middle) - (low + high) / 2;
    font.Trace(glyphs, spacing, [&](glm::ivec2 pixel, float coverage) {
        pixel += origin;
        // Keeps the greater coverage where slanted or tightly spaced glyphs overlap, and clips
        // whatever leaves the mask.
        if (mask.Contains(pixel.x, pixel.y)) mask.At(pixel.x, pixel.y) = std::max(mask.At(pixel.x, pixel.y), coverage);
    });
}

}  // namespace vantorra::bake
