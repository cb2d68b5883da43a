/*
 * Photographs the surroundings into a strip of six square faces and writes it as one PNG. The key
 * press starts a routine that spreads the work over several frames: it makes a temporary camera,
 * turns it through kFaceAngles, pastes each picture into the strip and removes the camera before
 * saving. The order of kFaceAngles is therefore the order of the faces in the file.
 */
#include <bit>

#include "platform/base/files.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

struct CameraOptions {
    bool useBackground = false;
    Color background = colors::kBlack;
    float farClipping = 1000;

    static void Describe(Type<CameraOptions>& type) { DESCRIBE_FIELDS(useBackground, background, farClipping); }
};

// In editor mode, F12 photographs the six directions from here and saves them side by side below the data folder.
class CubemapMaker : public Component {
public:
    std::string path = "CubemapMaker/CreatedCubemap";
    std::string filename = "CreatedCubemap";
    int size = 256;
    CameraOptions cameraOptions;

    static void Describe(Type<CubemapMaker>& type) { DESCRIBE_FIELDS(path, filename, size, cameraOptions); }

private:
    // +Z, +X, -X, -Z, +Y, -Y.
    static constexpr std::array<Vec3, 6> kFaceAngles{
        {{0, 0, 0}, {0, 90, 0}, {0, -90, 0}, {0, 180, 0}, {-90, 0, 0}, {90, 0, 0}}};

    void OnFrame() override {
        if (device::IsEditor() && input::KeyPressed(input::Key::F12)) StartRoutine(CreateCubemap());
    }

    Routine CreateCubemap() {
        // The rounded size is stored back into the field, so later runs start from it.
        size = ClosestPowerOfTwo(size);
        const Ref<Camera> camera = MakeCamera();
        // With a size of 256 the strip is 1536 by 256, and face 2 begins at column 512.
        Image faces(size * static_cast<int>(kFaceAngles.size()), size);
        for (int face = 0; face < static_cast<int>(kFaceAngles.size()); ++face) {
            camera->Object().SetEuler(kFaceAngles.at(static_cast<std::size_t>(face)));
            // Each face is taken at the end of a frame, after the camera has been turned for it.
            co_await FrameEnd();
            Paste(camera->Photograph(size, size), faces, face * size);
        }
        Destroy(camera->Object());
        const std::string file = fmt::format("{}/{}/{}.png", files::DataFolder(), path, filename);
        files::Write(file, EncodePng(faces, false)) ? log::Info("Cubemap saved as " + file)
                                                    : log::Error("Cannot write " + file);
    }

    static int ClosestPowerOfTwo(int number) {
        // Numbers below 1 are raised to 1, so the result is at least 1. For 300 the neighbors are
        // 256 and 512, and 256 is nearer; 384 lies exactly between them and goes up to 512.
        const auto below = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::max(number, 1))));
        return number - below < below * 2 - number ? below : below * 2;
    }

    Ref<Camera> MakeCamera() {
        const Ref<Camera> camera = CreateObject("CubemapCamera", Object())->Add<Camera>();
        camera->SetEnabled(false);
        // Six square views of 90 degrees meet at their edges and cover every direction without a
        // gap or an overlap.
        camera->fieldOfView = 90;
        camera->fixedAspect = 1;
        camera->nearPlane = 0.001F;
        camera->farPlane = cameraOptions.farClipping;
        if (cameraOptions.useBackground) camera->background = cameraOptions.background;
        return camera;
    }

    static void Paste(const Image& face, Image& faces, int left) {
        for (int y = 0; y < face.height; ++y) {
            // The copy goes row by row because a row of the strip is six times as long as a row of
            // the face.
            std::copy_n(&face.At(0, y), face.width, &faces.At(left, y));
        }
    }
};

REGISTER_COMPONENT(CubemapMaker);

}  // namespace
}  // namespace vantorra
