/*
 * Keeps the screen's size and the quality level within range as they are set, and supplies a
 * picture of the screen even without graphics.
 */
#include "platform/render/screen.h"

#include <algorithm>

#include "platform/render/graphics.h"

namespace vantorra {

void Screen::SetSize(int width, int height) {
    // At least 1, so that Aspect() never divides by 0.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

Image Screen::Capture() {
    if (Graphics* graphics = Graphics::Current()) return graphics->Capture();
    return Image(_width, _height, kOpaqueBlack);
}

void Quality::SetLevel(int level) {
    _level = std::clamp(level, kLow, kHigh);
}

std::span<const std::string_view> Quality::Names() {
    // In the order of the levels, which serve as indices.
    static constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
    return kNames;
}

}  // namespace vantorra
