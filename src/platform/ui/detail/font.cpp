/*
 * Draws glyphs with FreeType into one shared texture when they are first asked for, and looks up
 * advances and symbol names. GlyphOf goes to the atlas, which returns a glyph it has or renders
 * one, reserves room and copies its coverage into the alpha channel. Once room runs out, new
 * glyphs stay blank until TidyGlyphAtlas replaces the atlas with an empty one. That ends all
 * references to glyphs and makes their texture coordinates outdated, so it must not run while
 * either is in use.
 */
#include "platform/ui/detail/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <unordered_map>

#include "platform/base/files.h"
#include "platform/ui/detail/affine.h"

namespace vantorra::ui {
namespace {

constexpr std::array kFontFiles = {
    "/usr/share/fonts/truetype/play/Play-Regular.ttf",
    "/usr/share/fonts/truetype/play/Play-Bold.ttf",
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf",
};
constexpr const char* kSymbolNamesFile = "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css";

constexpr int kFirstAtlasSide = 1024;
constexpr int kLargestAtlasSide = 2048;
constexpr int kLargestGlyph = 200;
constexpr int kGlyphGap = 2;
constexpr int kWhiteSide = 4;
// White even where nothing is drawn: glyphs write only alpha, so filtering at their edges does not
// mix in a dark colour.
constexpr Pixel kUncovered{255, 255, 255, 0};

// The three faces, open for the whole run.
class Typefaces {
public:
    Typefaces() {
        FT_Init_FreeType(&_library);
        for (size_t index = 0; index < _faces.size(); ++index) {
            if (FT_New_Face(_library, kFontFiles[index], 0, &_faces[index]) != 0) {
                throw Error(std::string("cannot read the font ") + kFontFiles[index]);
            }
        }
    }
    Typefaces(const Typefaces&) = delete;
    Typefaces& operator=(const Typefaces&) = delete;
    // Closing the library also closes the faces opened from it.
    ~Typefaces() { FT_Done_FreeType(_library); }

    static FT_Face Get(Face face) {
        static const Typefaces all;
        return all._faces[static_cast<size_t>(face)];
    }

private:
    FT_Library _library = nullptr;
    std::array<FT_Face, kFontFiles.size()> _faces{};
};

std::uint64_t KeyOf(Face face, char32_t character, int pixelSize) {
    // The character takes the low 32 bits, the size the next 16 and the face the bits above. A
    // size beyond 0xFFFF would run into the face, which is why GlyphOf clamps it.
    return static_cast<std::uint64_t>(face) << 48 | static_cast<std::uint64_t>(pixelSize) << 32 | character;
}

// Packs glyphs into one texture, shelf by shelf.
class Atlas {
public:
    explicit Atlas(int side) : _side(side), _texture(Texture::Create(Image(side, side, kUncovered), "glyphs")) {
        // The first thing in a new atlas is an opaque square. The white spot is its centre, so the
        // pixels around that point are opaque as well.
        const glm::ivec2 corner = *Reserve({kWhiteSide, kWhiteSide});
        Image& pixels = _texture->EditPixels();
        for (int y = 0; y < kWhiteSide; ++y) {
            for (int x = 0; x < kWhiteSide; ++x) {
                pixels.At(corner.x + x, corner.y + y).a = UINT8_MAX;
            }
        }
        _texture->MarkChanged({corner.y, corner.y + kWhiteSide});
        _whiteSpot = (Vec2(corner) + kWhiteSide / 2.0F) / static_cast<float>(side);
    }

    const Asset<Texture>& GetTexture() const { return _texture; }
    Vec2 WhiteSpot() const { return _whiteSpot; }
    bool IsFull() const { return _isFull; }

    const Glyph& Get(Face face, char32_t character, int pixelSize) {
        // The entry is made before drawing, so a glyph that fails is kept as a blank one and not
        // tried again in this atlas. References to values of an unordered_map survive rehashing,
        // so the result holds as long as the atlas does.
        const auto [entry, isNew] = _glyphs.try_emplace(KeyOf(face, character, pixelSize));
        if (isNew) entry->second = Draw(Typefaces::Get(face), character, pixelSize);
        return entry->second;
    }

private:
    std::optional<glm::ivec2> Reserve(glm::ivec2 size) {
        // A glyph that does not fit the row starts a new shelf below the tallest one so far. At
        // side 1024 with the pen at 1000, a width of 30 needs 1032 and moves down.
        if (_pen.x + size.x + kGlyphGap > _side) _pen = {kGlyphGap, _shelfEnd + kGlyphGap};
        // Being full is final: later glyphs are refused even if they are small enough for the
        // rest.
        _isFull = _isFull || _pen.y + size.y + kGlyphGap > _side || size.x + 2 * kGlyphGap > _side;
        if (_isFull) return {};
        const glm::ivec2 corner = _pen;
        _pen.x += size.x + kGlyphGap;
        _shelfEnd = std::max(_shelfEnd, corner.y + size.y);
        return corner;
    }

    Glyph Draw(FT_Face face, char32_t character, int pixelSize) {
        // Very large letters are drawn smaller and stretched.
        const int drawnSize = std::min(pixelSize, kLargestGlyph);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(drawnSize));
        if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return {};
        // This bitmap belongs to the face and is overwritten by the next FT_Load_Char, so it has
        // to be copied before another glyph is loaded.
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const glm::ivec2 size(bitmap.width, bitmap.rows);
        const std::optional<glm::ivec2> corner = Reserve(size);
        if (!corner) return {};

        Image& pixels = _texture->EditPixels();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Rows are pitch bytes apart, which can differ from the width.
                pixels.At(corner->x + x, corner->y + y).a = bitmap.buffer[y * bitmap.pitch + x];
            }
        }
        _texture->MarkChanged({corner->y, corner->y + size.y});

        // At 300 pixels the glyph is drawn at 200 and its rectangle stretched by 1.5; the texture
        // coordinates keep the drawn size.
        const float stretch = static_cast<float>(pixelSize) / static_cast<float>(drawnSize);
        // FreeType gives the top edge above the baseline, but the rectangle starts at the bottom:
        // top 12 and height 15 give -3, three pixels below the baseline.
        const Vec2 bearing(face->glyph->bitmap_left, face->glyph->bitmap_top - size.y);
        const auto side = static_cast<float>(_side);
        return {RectAt(bearing * stretch, Vec2(size) * stretch), RectAt(Vec2(*corner) / side, Vec2(size) / side)};
    }

    int _side;
    Asset<Texture> _texture;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    glm::ivec2 _pen{kGlyphGap, kGlyphGap};
    int _shelfEnd = 0;
    bool _isFull = false;
    Vec2 _whiteSpot;
};

Atlas& TheAtlas() {
    static Atlas atlas(kFirstAtlasSide);
    return atlas;
}

// The style sheet has one rule a symbol: .mdi-NAME:before { content: "\F002"; }
std::map<std::string, char32_t, std::less<>> ReadSymbolNames() {
    constexpr std::string_view kRule = "\n.mdi-";
    constexpr std::string_view kCode = ":before {\n  content: \"\\";
    // If the sheet cannot be read, the text is empty and no symbol has a name.
    const std::string sheet = files::Read(kSymbolNamesFile).value_or("");
    std::map<std::string, char32_t, std::less<>> symbols;
    for (size_t at = sheet.find(kCode); at != std::string::npos; at = sheet.find(kCode, at + 1)) {
        // From each code the search goes back to the nearest rule start, and the name is what lies
        // between. strtoul stops at the closing quote, so F002 becomes 0xF002.
        const size_t name = sheet.rfind(kRule, at) + kRule.size();
        const auto code = static_cast<char32_t>(std::strtoul(sheet.c_str() + at + kCode.size(), nullptr, 16));
        symbols[sheet.substr(name, at - name)] = code;
    }
    return symbols;
}

}  // namespace

float AdvanceOf(Face face, char32_t character) {
    static std::unordered_map<std::uint64_t, float> advances;
    // The advance is a fraction of the em, the same at any size, hence size 0 in the key. 1024
    // units of 2048 give 0.5. A character that fails to load keeps the 0 that try_emplace put
    // there.
    const auto [entry, isNew] = advances.try_emplace(KeyOf(face, character, 0));
    if (!isNew) return entry->second;
    const FT_Face typeface = Typefaces::Get(face);
    if (FT_Load_Char(typeface, character, FT_LOAD_NO_SCALE) == 0) {
        entry->second = static_cast<float>(typeface->glyph->advance.x) / static_cast<float>(typeface->units_per_EM);
    }
    return entry->second;
}

std::optional<char32_t> SymbolNamed(std::string_view name) {
    static const auto symbols = ReadSymbolNames();
    const auto found = symbols.find(name);
    return found == symbols.end() ? std::nullopt : std::optional(found->second);
}

const Glyph& GlyphOf(Face face, char32_t character, int pixelSize) {
    // The lower bound keeps Draw from dividing by a size of 0.
    return TheAtlas().Get(face, character, std::clamp(pixelSize, 1, 0xFFFF));
}

const Asset<Texture>& GlyphAtlas() {
    return TheAtlas().GetTexture();
}

Vec2 GlyphAtlasWhiteSpot() {
    return TheAtlas().WhiteSpot();
}

void TidyGlyphAtlas() {
    // Glyphs return to the new atlas as they are asked for. The side goes from 1024 to 2048 the
    // first time and stays there on later replacements.
    if (TheAtlas().IsFull()) TheAtlas() = Atlas(kLargestAtlasSide);
}

}  // namespace vantorra::ui
