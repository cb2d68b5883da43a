#pragma once

#include <memory>

#include "platform/render/image.h"

namespace vantorra {
class Camera;
class Texture;

// The window and all that draws into it. A headless run simply has none.
class Graphics {
public:
    struct Statistics {
        int triangles = 0;
        int drawCalls = 0;
    };

    // Opens a window of the screen's size, or draws without a display. Throws std::runtime_error when it cannot.
    explicit Graphics(bool offscreen);
    ~Graphics();

    // Null in a headless run.
    static Graphics* Current();

    // Takes over the window's size and full-screen state. Comes first in a frame.
    void BeginFrame();
    // Draws the cameras and DrawList::Overlay(), and shows the result.
    void DrawFrame();
    // Frames that nobody will look at can be left out. One that is captured after all is then drawn on demand.
    void SetSkipsFrames(bool skips) { _skipsFrames = skips; }

    Image Capture();
    void RenderToTarget(const Camera& camera);
    Image ReadBack(const Texture& target);
    // Of the last frame drawn.
    Statistics LastFrame() const;

private:
    struct Parts;

    void Compose();

    std::unique_ptr<Parts> _parts;
    bool _skipsFrames = false;
    bool _isComposed = false;
};

}  // namespace vantorra
