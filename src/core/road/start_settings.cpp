/*
 * Requests full screen at creation if InternetProtect is set, and sets the cursor's visibility.
 * While the protected game is in a window, each GUI pass covers it in black through the shared
 * DrawRect, whose OnCreate must have run by then.
 */
#include "core/road/start_settings.h"

#include "platform/input/pointer_lock.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {

REGISTER_COMPONENT(StartSettings);
REGISTER_COMPONENT(DrawRect);

void StartSettings::Describe(Type<StartSettings>& type) {
    DESCRIBE_FIELDS(InternetProtect, _showCursor);
    DESCRIBE_OPERATIONS(KSToggleFulScreen);
}

void StartSettings::OnCreate() {
    if (InternetProtect) Screen::SetFullScreen(true);
    input::SetPointerVisible(_showCursor);
}

void StartSettings::OnGui() {
    if (!InternetProtect || Screen::IsFullScreen()) return;
    DrawRect::instance->Render_Colored_Rectangle(0, 0, Screen::Width(), Screen::Height(), 0, 0, 0);
}

void StartSettings::KSToggleFulScreen() {
    // Going back to a window with InternetProtect set brings the cover back in the next GUI pass.
    Screen::SetFullScreen(!Screen::IsFullScreen());
    log::Info("Changed");
}

void DrawRect::Render_Colored_Rectangle(int x, int y, int w, int h, float r, float g, float b) {
    constexpr Vec2 kLabelSize{200, 20};
    const Vec2 corner(x, y);
    const Vec2 size(w, h);
    const Vec2 middle(w / 2, h / 2);

    gui::SetColor({r, g, b, 1});
    gui::FillRect({corner.x, corner.y, size.x, size.y});
    // The label needs its own colour: in the black of the cover it could not be seen.
    gui::SetColor(colors::kWhite);
    gui::Label({middle.x, middle.y, kLabelSize.x, kLabelSize.y}, "Mouse Click");
}

}  // namespace vantorra
