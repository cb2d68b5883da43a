/*
 * Draws a faint red rectangle and then a plain one beside it, and reads both back from the
 * captured screen.
 */
#include "core/helpers/gui_helper.h"

#include "platform/scene/type.h"
#include "support/offscreen_test.h"

namespace vantorra {
namespace {

class FaintRedCorner : public Component {
    void OnGui() override {
        GUIHelper::DrawRect({0, 0, 20, 20}, {1, 0, 0, 0.15F});
        gui::FillRect({20, 0, 20, 20});
    }
};

REGISTER_COMPONENT(FaintRedCorner);

using GuiHelper = OffscreenTest;

TEST_F(GuiHelper, ARectangleIsOpaqueAndLeavesTheGuiColourAlone) {
    Open("Eye: {tag: MainCamera, Camera: {background: '#0000ff'}, FaintRedCorner: {}}");
    Step(2);
    const Image screen = Screen::Capture();
    // Alpha 0.15 is ignored, or the blue background would show through. Green in the second square
    // means white: the red did not stay set.
    EXPECT_GT(screen.At(10, 10).r, 250);
    EXPECT_LT(screen.At(10, 10).b, 5);
    EXPECT_GT(screen.At(30, 10).g, 250);
}

}  // namespace
}  // namespace vantorra
