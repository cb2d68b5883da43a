/*
 * Checks drawing in two ways. The ViewTest cases build a DrawQueue or read component state, and so
 * judge what would be drawn without looking at a picture. The DrawingTest cases render offscreen
 * and compare pixels, mostly at points of the scene that PixelOver finds on the screen. Nearly all
 * scenes start from kCamera, which looks along positive z from z = -10, and many of the distances
 * below follow from that.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/camera.h"
#include "platform/render/draw_queue.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shatter_effect.h"
#include "support/offscreen_test.h"

namespace vantorra {
namespace {

const std::string kCamera = "Eye: {tag: MainCamera, position: [0, 0, -10], Camera: {fieldOfView: 40}}\n";

using ViewTest = SceneTest;
using DrawingTest = OffscreenTest;

TEST_F(ViewTest, ScreenPointsStartAtTheBottomLeftAndComeBack) {
    Open(kCamera);
    const Camera& camera = *Camera::Main();
    const Vec3 onScreen = camera.WorldToScreen({1, 2, 5});
    EXPECT_GT(onScreen.x, Screen::Width() / 2);
    EXPECT_GT(onScreen.y, Screen::Height() / 2);
    // The third coordinate is the depth in front of the camera, 5 + 10, and ScreenToWorld needs it
    // to find the way back.
    EXPECT_FLOAT_EQ(onScreen.z, 15);
    EXPECT_LT(math::Distance(camera.ScreenToWorld(onScreen), {1, 2, 5}), 0.001);
    // A point behind the camera has a negative depth, by which a caller can tell it from one in
    // view.
    EXPECT_LT(camera.WorldToScreen({0, 0, -11}).z, 0);
}

TEST_F(ViewTest, LeavesOutWhatIsOffScreenMaskedOrTooFarForItsLayer) {
    AddTemplates("Box: {MeshRenderer: {mesh: cube, materials: [Lit]}}");
    Open(kCamera + R"(
Far: {template: Box, position: [0, 0, 90]}
Near: {template: Box, layer: 11}
Behind: {template: Box, position: [0, 0, -20]}
Masked: {template: Box, layer: 5}
FarDetail: {template: Box, layer: 11, position: [0, 0, 90]}
)");
    Camera::Main()->layers.mask &= ~(1U << 5);
    // The limit holds for layer 11 alone. Far and FarDetail are both 100 away, but Far is in
    // another layer and stays; with Near that makes two items, the nearest first.
    Camera::Main()->cullDistances[11] = 80;
    const DrawQueue queue(*Camera::Main());
    ASSERT_EQ(queue.Items().size(), 2U);
    EXPECT_LT(queue.Items()[0].distance, queue.Items()[1].distance);
}

// A square of 64 by 64 cells in front of the camera, of many clusters.
Asset<Mesh> Grid() {
    // Cells need one more vertex than there are cells in a row: 65 for 64. Dividing by 16 spreads
    // them from -2 to 2.
    constexpr uint32_t kSide = 65;
    const Asset<Mesh> mesh = Mesh::Create();
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            mesh->positions.emplace_back(x / 16.0F - 2, y / 16.0F - 2, 0);
        }
    }
    for (uint32_t y = 0; y + 1 < kSide; ++y) {
        for (uint32_t x = 0; x + 1 < kSide; ++x) {
            const uint32_t corner = y * kSide + x;
            // Two triangles for each cell, sharing the diagonal and wound the same way, so that
            // the whole grid faces one side.
            mesh->indices.insert(mesh->indices.end(),
                                 {corner, corner + kSide, corner + 1, corner + 1, corner + kSide, corner + kSide + 1});
        }
    }
    // The arrays were filled directly, so the mesh has to be told.
    mesh->MarkChanged();
    return mesh;
}

TEST_F(ViewTest, NeighbouringClustersInViewAreDrawnAsOneUnlessALampReachesThem) {
    Open(kCamera +
         "Ground: {MeshRenderer: {mesh: quad, materials: [Lit]}}\nLamp: {position: [0, 0, -1], Light: {range: 3}}");
    const Ref<Light> lamp = Find<Light>();
    // The lamp starts switched off, since one in reach would split the run from the outset.
    lamp->Object().SetActive(false);
    const Asset<Mesh> grid = Grid();
    Find<MeshRenderer>()->mesh = grid;
    const size_t clusters = grid->Clusters().size();
    // With just a few clusters, the comparisons below would prove little.
    ASSERT_GT(clusters, 4U);

    const DrawQueue queue(*Camera::Main());
    ASSERT_EQ(queue.Items().size(), 1U);
    const DrawQueue::Item& whole = queue.Items()[0];
    EXPECT_EQ(whole.first, 0);
    EXPECT_EQ(whole.count, std::ssize(grid->indices));
    EXPECT_EQ(whole.vertexCount, std::ssize(grid->ClusteredVertices()));

    // Each cluster takes the lamps that reach it best.
    lamp->Object().SetActive(true);
    EXPECT_EQ(DrawQueue(*Camera::Main()).Items().size(), clusters);
    // A cluster out of view breaks the run.
    lamp->Object().SetActive(false);
    // At 1.5 units, a view of 40 degrees shows about 0.55 above and below the middle of a grid
    // that reaches 2, so many clusters drop out.
    Camera::Main()->Object().SetPosition({0, 0, -1.5F});
    const DrawQueue aside(*Camera::Main());
    EXPECT_GT(aside.Items().size(), 1U);
    EXPECT_LT(aside.Items().size(), clusters);
}

TEST_F(ViewTest, ParticlesComeAndGoWithoutBeingDrawn) {
    Open("Smoke: {ParticleEmitter: {burst: 5, rate: 20, duration: 1, life: 2, variety: 0}}");
    const Ref<ParticleEmitter> smoke = Find<ParticleEmitter>();
    RunFor(1.5F);
    // The burst of 5 plus 20 a second for one second. None has reached the age of 2 yet, and the
    // emitter already counts as stopped while its particles live on.
    EXPECT_NEAR(smoke->ParticleCount(), 25, 1);
    EXPECT_TRUE(smoke->IsStopped());
    RunFor(2);
    // At 3.5 seconds, even the particle born last, at about 1, is past its life.
    EXPECT_EQ(smoke->ParticleCount(), 0);
}

TEST_F(ViewTest, ShatteringBreaksOnlyWhatIsNearAndMayBreak) {
    AddTemplates("Ball: {MeshRenderer: {mesh: sphere, materials: [Lit]}}");
    Open(R"(
Effect: {ShatterEffect: {life: 1}}
Turret: {template: Ball, Shatterable: {}}
Hull: {template: Ball}
Other: {template: Ball, Shatterable: {}, position: [20, 0, 0]}
)");
    // The effect stands at the origin. Turret and Hull are there too, but Hull may not break, and
    // Other may but is 20 away.
    ShatterEffect::Instance->Trigger();
    EXPECT_GT(ShatterEffect::Instance->ShardCount(), 5);
    for (const Ref<MeshRenderer>& renderer : FindAll<MeshRenderer>()) {
        // The shards take the place of the whole model, so its renderer goes off.
        EXPECT_EQ(renderer->IsEnabled(), renderer->Object().Name() != "Turret");
    }
    RunFor(1.1F);
    EXPECT_EQ(ShatterEffect::Instance->ShardCount(), 0);
}

TEST_F(DrawingTest, TheScreenAndAPhotographShowTheSameWayUp) {
    Open(kCamera + R"(
Red: {position: [0, 2, 0], scale: 2, MeshRenderer: {mesh: quad, materials: [{shader: Unlit, _Color: "#ff0000"}]}}
Hidden: {position: [0, 2, 3], scale: 2, MeshRenderer: {mesh: quad, materials: [{shader: Unlit, _Color: "#00ff00"}]}}
Veil: {position: [0, 2, -1], MeshRenderer: {mesh: quad, materials: [{shader: Additive, _TintColor: "#0000ff"}]}}
)");
    Step();
    // Red with blue added over it. Green would mean that the hidden square, which is drawn behind
    // the red one, had won.
    const Pixel magenta{255, 0, 255, 255};
    for (const Image& image : {Screen::Capture(), Camera::Main()->Photograph(90, 50)}) {
        // Row 0 is the top: a fifth of the way down meets the squares around y = 2, and the
        // mirrored row below shows the bare background. A picture upside down would swap the two.
        EXPECT_EQ(image.At(image.width / 2, image.height / 5), magenta);
        EXPECT_EQ(image.At(image.width / 2, image.height * 4 / 5), kOpaqueBlack);
    }
    // With the last argument set, places where nothing is drawn come out transparent.
    EXPECT_EQ(Camera::Main()->Photograph(90, 50, true).At(0, 0).a, 0);
}

TEST_F(DrawingTest, ChangedRowsOfATextureShowInTheNextFrame) {
    Open(kCamera + "Sign: {scale: 6, MeshRenderer: {mesh: quad, materials: [Unlit]}}");
    const Asset<Texture> texture = Texture::Create(Image(1, 3, kOpaqueBlack));
    Find<MeshRenderer>()->OwnMaterial()->SetTexture("_MainTex", texture);
    Step();
    EXPECT_EQ(PixelOver({0, 2, 0}), kOpaqueBlack);
    // The two rows are marked one by one before a single frame, so the second mark must not
    // replace the first. The sign is 6 high, which gives each row 2 units, with row 0 on top; the
    // bottom row stays black.
    for (const int row : {1, 0}) {
        texture->EditPixels().At(0, row) = kOpaqueWhite;
        texture->MarkChanged({row, row + 1});
    }
    Step();
    EXPECT_GT(PixelOver({0, 2, 0}).r, 240);
    EXPECT_GT(PixelOver({0, 0, 0}).r, 240);
    EXPECT_LT(PixelOver({0, -2, 0}).r, 15);
}

// A picture on a model that is drawn much smaller than it is shows its smaller copies, each the average of the one
// before; a missing or wrong copy would show black or one of the two colours.
TEST_F(DrawingTest, APictureDrawnSmallShowsTheAverageOfItsPixels) {
    Open(kCamera + R"(
Even: {position: [-1, 0, 0], scale: 0.25, MeshRenderer: {mesh: quad, materials: [Unlit]}}
Odd: {position: [1, 0, 0], scale: 0.25, MeshRenderer: {mesh: quad, materials: [Unlit]}}
)");
    // One size halves evenly all the way down, and the other has odd sides, where halving leaves a
    // row or column over.
    const std::vector<std::pair<Vec3, Image>> signs{{{-1, 0, 0}, Image(64, 64)}, {{1, 0, 0}, Image(63, 33)}};
    // Taken by copy, because the image is moved into the texture while signs is read again below.
    for (auto [place, image] : signs) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                image.At(x, y) = (x + y) % 2 == 0 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
            }
        }
        const std::string name = place.x < 0 ? "Even" : "Odd";
        FindObject(name)->Get<MeshRenderer>()->OwnMaterial()->SetTexture("_MainTex", Texture::Create(std::move(image)));
    }
    Step();
    for (const auto& [place, image] : signs) {
        const Pixel pixel = PixelOver(place);
        // Half of the pixels are red and half blue, so each of the two channels averages near 128.
        EXPECT_NEAR(pixel.r, 128, 16) << image.width << "x" << image.height;
        EXPECT_NEAR(pixel.b, 128, 16) << image.width << "x" << image.height;
        EXPECT_LT(pixel.g, 8) << image.width << "x" << image.height;
    }
}

TEST_F(DrawingTest, EveryShaderCompilesWithAndWithoutItsOptionalTexture) {
    Open(kCamera + "Box: {MeshRenderer: {mesh: cube}}");
    for (const Asset<Shader>& shader : Shader::All()) {
        const Asset<Material> material = Material::Create(shader->name);
        Find<MeshRenderer>()->SetMaterial(material);
        EXPECT_NO_THROW(Camera::Main()->Photograph(8, 8)) << shader->name;
        // Setting the optional texture selects the shader's other form, which then has to compile
        // as well.
        material->SetTexture(shader->optionalTexture, Texture::White());
        EXPECT_NO_THROW(Camera::Main()->Photograph(8, 8)) << shader->name;
    }
}

// The driver's cache of compiled shaders starts empty, so that a scene's shaders are compiled on other threads.
class FreshShaderCache {
protected:
    // The process number in the folder's name keeps tests that run at the same time out of each
    // other's cache.
    FreshShaderCache() { ::setenv("MESA_SHADER_CACHE_DIR", _folder.c_str(), 1); }
    ~FreshShaderCache() {
        ::unsetenv("MESA_SHADER_CACHE_DIR");
        std::filesystem::remove_all(_folder);
    }

private:
    const std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / fmt::format("shader-cache-{}", ::getpid());
};

// The order of the bases counts: the cache folder is set before OffscreenTest is constructed and
// removed after it is destroyed.
class ColdDrawingTest : public FreshShaderCache, public OffscreenTest {};

TEST_F(ColdDrawingTest, AWarmUpOnOtherThreadsLeavesTheFirstFrameAsItWouldBe) {
    const std::string scene = kCamera + R"(
Air: {Atmosphere: {ambient: "#406080"}}
Ball: {position: [-1.5, 0, 0], MeshRenderer: {mesh: sphere, materials: [{shader: Lit, _Color: "#ff8000"}]}}
Sign: {position: [1.5, 0, 0], rotation: [0, 0, 30], MeshRenderer: {mesh: quad, materials: [{shader: Unlit, _Color: "#ff0000"}]}}
Veil: {position: [0, 0, -1], scale: 2, MeshRenderer: {mesh: quad, materials: [{shader: Additive, _TintColor: "#0000ff"}]}}
)";
    Graphics::Current()->SetSkipsFrames(false);
    // This load has to come first, while the cache is still empty. The second one runs with the
    // cache disabled, so it cannot reuse what the first has compiled.
    Load("Shared", scene);
    const Image shared = Screen::Capture();
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    Load("Alone", scene);
    ::unsetenv("MESA_SHADER_CACHE_DISABLE");
    const Image alone = Screen::Capture();
    // Two black pictures would also be equal, so the middle must show something.
    EXPECT_NE(alone.At(alone.width / 2, alone.height / 2), kOpaqueBlack);
    EXPECT_TRUE(alone.pixels == shared.pixels);
}

TEST_F(DrawingTest, TheSeaIsDeepOffshoreAndFoamsAtTheShore) {
    Open(R"(
Eye: {tag: MainCamera, position: [0, 300, 0], rotation: [90, 0, 0], Camera: {isOrthographic: true, orthographicHalfHeight: 90}}
Air: {Atmosphere: {ambient: "#ffffff"}}
Quay: {position: [100, 0, 0], scale: [200, 20, 400], MeshRenderer: {mesh: cube, materials: [Lit]}}
Water: {Sea: {land: Quay, deep: "#002080"}}
)");
    Step();
    // The quay is 200 wide around x = 100, which puts the shore at x = 0. At 120 units out the
    // water shows its deep colour, with hardly any red, while 1.5 units out the foam is bright in
    // red too.
    EXPECT_LT(PixelOver({-120, 0, 0}).r, 30);
    EXPECT_GT(PixelOver({-120, 0, 0}).b, 90);
    EXPECT_GT(PixelOver({-1.5F, 0, 0}).r, 150);
}

}  // namespace
}  // namespace vantorra
