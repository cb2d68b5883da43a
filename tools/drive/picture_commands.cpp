// Commands that look at the picture. They need --render.
#include <climits>

#include "drive/driver.h"
#include "platform/base/files.h"
#include "platform/content/node.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace vantorra::drive {
namespace {

constexpr float kUsualTolerance = 12;

Image Capture() {
    // Screenshots, pixel checks and drawing figures all come through here, so each of them fails
    // with this message when there are no graphics.
    if (!Graphics::Current()) Fail("nothing is drawn without --render");
    return Screen::Capture();
}

void Screenshot(Driver&, const Words& words) {
    const std::string& file = words.Text(0);
    // The ending alone decides the format; any name that does not end in .jpg gets PNG data.
    const std::string bytes = file.ends_with(".jpg") ? EncodeJpeg(Capture(), 88) : EncodePng(Capture(), false);
    if (!files::Write(file.starts_with('/') ? file : "./" + file, bytes)) Fail("cannot write " + file);
}

void CheckPixel(const Words& words, bool shouldMatch) {
    const Image image = Capture();
    const int x = math::Clamp(math::FloorToInt(words.Number(0) * image.width), 0, image.width - 1);
    // Scripts count Y from the bottom and image rows run from the top, so Y is turned over. In an
    // image 720 high, 0.25 gives row 540, and 0 gives 720, which the clamp brings back to 719.
    const int y = math::Clamp(math::FloorToInt((1 - words.Number(1)) * image.height), 0, image.height - 1);
    const Pixel seen = image.At(x, y);
    const Pixel wanted = ToPixel(content::Node::Scalar(words.Text(2), {}).AsColor());
    const int difference =
        std::max({std::abs(seen.r - wanted.r), std::abs(seen.g - wanted.g), std::abs(seen.b - wanted.b)});
    // The difference is that of the worst channel, not the sum. Seen 10, 20, 30 against wanted 20,
    // 20, 18 differs by 12, which still matches at the usual tolerance.
    const bool matches = static_cast<float>(difference) <= words.NumberOr(3, kUsualTolerance);
    if (matches != shouldMatch) Fail(fmt::format("the pixel is #{:02x}{:02x}{:02x}", seen.r, seen.g, seen.b));
}

Graphics::Statistics DrawnNow() {
    // The capture itself is dropped. It is called first because it fails when there are no
    // graphics, before Current() is dereferenced.
    Capture();
    return Graphics::Current()->LastFrame();
}

void ShowDrawing(Driver&, const Words&) {
    const Graphics::Statistics drawn = DrawnNow();
    fmt::print("triangles: {}\ndraw_calls: {}\n", drawn.triangles, drawn.drawCalls);
}

void ExpectTriangles(Driver&, const Words& words) {
    const auto triangles = static_cast<float>(DrawnNow().triangles);
    // Both limits are included, so equal numbers ask for an exact count.
    if (triangles < words.Number(0) || triangles > words.Number(1)) Fail(fmt::format("{} are drawn", triangles));
}

// A camera of the script's own, which no rule of the game moves.
void LookFrom(Driver& driver, const Words& words) {
    // Kept between calls, so a second command moves the same camera instead of adding another.
    static Ref<Camera> camera;
    if (!camera) camera = CreateObject("Script Camera")->Add<Camera>();
    // No other camera can have a higher order than this.
    camera->order = INT_MAX;
    camera->fieldOfView = words.NumberOr(6, 40);
    camera->Object().SetPosition({words.Number(0), words.Number(1), words.Number(2)});
    camera->Object().LookAt({words.Number(3), words.Number(4), words.Number(5)});
    // One frame runs with the new view before the script's next command.
    driver.Step();
}

// Initialising this constant is what registers the commands; its value is not used.
const bool kAdded = AddCommands({
    {"screenshot", "FILE: saves the frame as PNG, or as JPEG if the name ends in .jpg", Screenshot},
    {"expect pixel", "X Y COLOUR [TOLERANCE]: 0..1 from the bottom left; the tolerance is out of 255",
     [](Driver&, const Words& words) { CheckPixel(words, true); }},
    {"expect no pixel", "X Y COLOUR [TOLERANCE]: the opposite",
     [](Driver&, const Words& words) { CheckPixel(words, false); }},
    {"expect triangles", "LEAST MOST: of the scene in this frame", ExpectTriangles},
    {"show drawing", ": prints this frame's triangles and draw calls", ShowDrawing},
    {"look from", "X Y Z AT_X AT_Y AT_Z [FIELD_OF_VIEW]: shows the scene from there", LookFrom},
});

}  // namespace
}  // namespace vantorra::drive
