/*
 * Blurs masks, and blends, samples, shrinks and encodes pictures with premultiplied alpha.
 * Encoding divides the colours by their alpha, since PNG stores them unmultiplied.
 */
#include "bake/picture/image.h"

#include <algorithm>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace vantorra::bake {
namespace {

// Averages along the rows and returns the result turned on its side, so that two calls blur both ways.
Mask BlurRowsAndTranspose(const Mask& mask, int radius) {
    const glm::ivec2 size = mask.Size();
    Mask result({size.y, size.x});
    for (int y = 0; y < size.y; ++y) {
        float sum = 0;
        // Starts at -radius to fill the running sum before the first result is written. Pixels
        // beyond the ends count as zero, so coverage fades at the borders.
        for (int x = -radius; x < size.x; ++x) {
            if (x + radius < size.x) sum += mask.At(x + radius, y);
            if (x - radius > 0) sum -= mask.At(x - radius - 1, y);
            // Adding and subtracting floats can leave a sum just below zero, which is cut off
            // here.
            if (x >= 0) result.At(y, x) = std::max(0.0F, sum / (2 * radius + 1));
        }
    }
    return result;
}

// Empty pixels take the picture's mean colour: left black, they would darken its edges once the game filters it.
glm::vec3 MeanColor(const Image& image) {
    glm::dvec4 sum(0);
    for (int y = 0; y < image.Size().y; ++y) {
        for (int x = 0; x < image.Size().x; ++x) {
            sum += image.At(x, y);
        }
    }
    // The colours are already multiplied by alpha, so dividing by the summed alpha weights each
    // pixel by its opacity.
    return sum.a > 0 ? glm::vec3(glm::dvec3(sum) / sum.a) : glm::vec3(1);
}

}  // namespace

Mask Blurred(Mask mask, int radius) {
    // Four passes blur twice each way and restore the orientation. Two averages of half the radius
    // add up to about the full radius and fall off more smoothly than one.
    for (int pass = 0; pass < 4; ++pass) {
        mask = BlurRowsAndTranspose(mask, (radius + 1) / 2);
    }
    return mask;
}

void Image::Blend(int x, int y, glm::vec4 color) {
    // The target has alpha 1, so the mix also premultiplies: white with alpha 0.25 over an empty
    // pixel gives 0.25 in all four channels.
    At(x, y) = glm::mix(At(x, y), glm::vec4(glm::vec3(color), 1), color.a);
}

glm::vec4 Image::Tiled(glm::vec2 uv) const {
    // For a tiny negative coordinate, fract can round to 1, which would land one pixel past the
    // end.
    const glm::ivec2 pixel = glm::min(glm::ivec2(glm::fract(uv) * glm::vec2(Size())), Size() - 1);
    return At(pixel.x, pixel.y);
}

Image Image::Shrunk(glm::ivec2 size) const {
    Image result(size);
    result.ForEach([&](int x, int y, glm::vec4& pixel) {
        const glm::ivec2 from = glm::ivec2(x, y) * Size() / size;
        // Takes at least one source pixel, which avoids a division by zero when the result is
        // larger than the source. From 10 columns to 4, result column 1 averages columns 2 to 4.
        const glm::ivec2 to = glm::max(from + 1, glm::ivec2(x + 1, y + 1) * Size() / size);
        for (int row = from.y; row < to.y; ++row) {
            for (int column = from.x; column < to.x; ++column) {
                pixel += At(column, row);
            }
        }
        pixel /= (to.x - from.x) * (to.y - from.y);
    });
    return result;
}

std::string Image::EncodePng() const {
    using Bytes = glm::vec<4, uint8_t>;
    const glm::vec3 mean = MeanColor(*this);
    Raster<Bytes> bytes(Size());
    bytes.ForEach([&](int x, int y, Bytes& encoded) {
        const glm::vec4 pixel = At(x, y);
        const glm::vec3 color = pixel.a > 0.002F ? glm::vec3(pixel) / pixel.a : mean;
        // Adding 0.5 makes the conversion to bytes round to the nearest value.
        encoded = glm::clamp(glm::vec4(color, pixel.a), 0.0F, 1.0F) * 255.0F + 0.5F;
    });
    std::string png;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, Size().x, Size().y, 4, &bytes.At(0, 0), 0)) {
        throw std::runtime_error("cannot encode PNG");
    }
    return png;
}

}  // namespace vantorra::bake
