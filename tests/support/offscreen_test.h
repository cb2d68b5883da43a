#pragma once

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/scene_test.h"

namespace vantorra {

// A scene test that really draws, into a small picture without a display.
class OffscreenTest : public SceneTest {
protected:
    OffscreenTest() : SceneTest(Offscreen()) {}

    // What the screen shows where that point of the world is.
    static Pixel PixelOver(Vec3 point) {
        const Vec3 place = Camera::Showing()->WorldToScreen(point);
        return Screen::Capture().At(static_cast<int>(place.x), Screen::Height() - 1 - static_cast<int>(place.y));
    }

private:
    static Options Offscreen() {
        Options options = Headless();
        options.display = Display::Offscreen;
        options.width = 320;
        options.height = 180;
        return options;
    }
};

}  // namespace vantorra
