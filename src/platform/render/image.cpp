/*
 * Holds pixels in memory as four bytes each and converts them to and from PNG and JPEG through the
 * stb libraries. Decoding checks the signature, the byte count and the picture's sides before it
 * unpacks anything. Encoding collects the library's output in a string through a callback.
 */
#include "platform/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace vantorra {
namespace {

constexpr int kChannels = 4;
constexpr int kLargestSide = 8192;

// The encoders pass back the pointer they were given, here the std::string being filled. Appending
// keeps the output whole even if it arrives in several pieces.
void AppendBytes(void* file, void* bytes, int count) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
}

std::vector<uint8_t> WithoutAlpha(const Image& image) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (const Pixel& pixel : image.pixels) {
        bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b});
    }
    return bytes;
}

}  // namespace

// The sides are clamped first, so a negative one gives an empty picture. `this->` matters: the
// plain names are the unclamped parameters.
Image::Image(int width, int height, Pixel fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * this->height, fill) {}

void Image::MakeOpaque() {
    for (Pixel& pixel : pixels) {
        pixel.a = UINT8_MAX;
    }
}

void Image::FlipRows() {
    for (int row = 0; row < height / 2; ++row) {
        // Swapping stops at half the height, so with 5 rows, 0 and 4 then 1 and 3 change places
        // and row 2 stays.
        std::swap_ranges(&At(0, row), &At(0, row) + width, &At(0, height - 1 - row));
    }
}

std::optional<Image> DecodeImage(std::string_view bytes) {
    // The decoder knows many more formats, but downloads should reach as little of it as possible.
    const bool isPngOrJpeg = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
    if (!isPngOrJpeg || bytes.size() > INT_MAX) return std::nullopt;

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads only the header, so an oversized picture is refused before memory for its pixels
    // is taken.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    if (width > kLargestSide || height > kLargestSide) return std::nullopt;

    // Asking for four channels makes the decoder expand grey or RGB files too, which the copy into
    // Pixel below relies on.
    stbi_uc* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, kChannels);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels.data()), decoded, image.pixels.size() * kChannels);
    stbi_image_free(decoded);
    return image;
}

std::string EncodePng(const Image& image, bool withAlpha) {
    std::string file;
    if (withAlpha) {
        stbi_write_png_to_func(AppendBytes, &file, image.width, image.height, kChannels, image.pixels.data(), 0);
    } else {
        // The 0 at the end is the row stride and means tightly packed rows. The temporary bytes
        // live until the call returns.
        stbi_write_png_to_func(AppendBytes, &file, image.width, image.height, 3, WithoutAlpha(image).data(), 0);
    }
    return file;
}

std::string EncodeJpeg(const Image& image, int quality) {
    std::string file;
    stbi_write_jpg_to_func(AppendBytes, &file, image.width, image.height, kChannels, image.pixels.data(), quality);
    return file;
}

}  // namespace vantorra
