#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorra {

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

inline constexpr Pixel kOpaqueBlack{0, 0, 0, 255};
inline constexpr Pixel kOpaqueWhite{255, 255, 255, 255};

// A picture in memory, its rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    Pixel& At(int x, int y) { return pixels.at(static_cast<size_t>(y) * width + x); }
    const Pixel& At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }

    void MakeOpaque();
    void FlipRows();
};

// Reads the bytes of a PNG or JPEG file. Anything else, and any absurdly large picture, gives none.
std::optional<Image> DecodeImage(std::string_view bytes);

std::string EncodePng(const Image& image, bool withAlpha = true);
std::string EncodeJpeg(const Image& image, int quality = 75);

}  // namespace vantorra
