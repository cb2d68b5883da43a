#pragma once

#include <span>
#include <string_view>

#include "platform/render/image.h"

namespace vantorra {

// The surface that the game is shown on. It has a size even when nothing is drawn.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }
    static void SetSize(int width, int height);

    static bool IsFullScreen() { return _fullScreen; }
    static void SetFullScreen(bool fullScreen) { _fullScreen = fullScreen; }

    static float Dpi() { return _dpi; }
    static void SetDpi(float dpi) { _dpi = dpi; }

    // The last frame drawn, interface included; black without a window. Call it at the end of a frame.
    static Image Capture();

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline bool _fullScreen = false;
    static inline float _dpi = 96;
};

// How much effort goes into the picture. Low draws fewer particles and no clouds; high smooths all edges.
class Quality {
public:
    static constexpr int kLow = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHigh = 2;

    static int Level() { return _level; }
    static void SetLevel(int level);
    static std::span<const std::string_view> Names();

private:
    static inline int _level = kMedium;
};

}  // namespace vantorra
