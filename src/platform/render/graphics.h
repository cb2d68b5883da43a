#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/image.h"

namespace vantorra {
class Camera;
class DrawList;
class Texture;

// What Graphics throws where there is no display to open its window on.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window and all that draws into it. A headless run simply has none.
class Graphics {
public:
    struct Statistics {
        int triangles = 0;
        int drawCalls = 0;
        // When the frame went to the window.
        std::chrono::steady_clock::time_point shownAt;
    };

    // Opens a window of the screen's size, or draws without a display. Throws NoDisplay when there is none to open
    // the window on, and std::runtime_error when it cannot draw.
    // `paintOverlay` adds the interface to every frame that is drawn.
    Graphics(bool offscreen, std::function<void(DrawList&)> paintOverlay);
    ~Graphics();

    // Null in a headless run.
    static Graphics* Current();

    // Takes over the window's size and full-screen state. Comes first in a frame.
    void BeginFrame();
    // Draws the cameras and the interface, and shows the result.
    void DrawFrame();
    // Frames that nobody will look at can be left out, as they are offscreen at first. One that is captured after all
    // is then drawn on demand.
    void SetSkipsFrames(bool skips) { _skipsFrames = skips; }

    Image Capture();
    void RenderToTarget(const Camera& camera);
    Image ReadBack(const Texture& target);
    // Of the last frame drawn.
    Statistics LastFrame() const;
    // The window system that shows the frames, such as "x11" or "offscreen".
    std::string WindowSystem() const;
    // Its size and place on the display, as WIDTHxHEIGHT+X+Y.
    std::string WindowPlace() const;

private:
    struct Parts;

    void Compose();
    void DrawTarget(const Camera& camera);

    std::unique_ptr<Parts> _parts;
    std::function<void(DrawList&)> _paintOverlay;
    bool _skipsFrames = false;
    bool _isComposed = false;
};

}  // namespace vantorra
