/*
 * Opens small scenes and judges the sky and the aircraft shadow both by component state and by the
 * pixels that come out. The sky test is one continuous run, so its later checks rest on the time
 * that the earlier ones let pass. The shadow test runs once for each quality from 0 to 2 and
 * expects the opposite result at the lowest.
 */
#include "battle_ui/sky/dynamic_shadows.h"
#include "battle_ui/sky/mobile_sky_system.h"
#include "core/options/settings.h"
#include "platform/render/draw_queue.h"
#include "support/offscreen_test.h"

namespace vantorra {
namespace {

using SkyTest = OffscreenTest;

TEST_F(SkyTest, PassesThroughItsDay) {
    Open(R"(
Main Camera: {tag: MainCamera, rotation: [-25, 0, 0], Camera: {}}
Sky: {template: sky/Day, with: {time: 0.3}, MobileSkySystem: {dayInterval: 10}}
)");
    const Ref<MobileSkySystem> sky = Find<MobileSkySystem>();
    const Ref<MeshRenderer> dome = FindObject("Dome")->Get<MeshRenderer>();
    // A day lasts 10 seconds from 0.3, so 2 seconds reach 0.5, where the afternoon sky is still
    // unblended.
    RunFor(2);
    EXPECT_EQ(dome->materials[0]->GetTexture(), sky->afternoonSky);
    EXPECT_NEAR(dome->materials[0]->GetFloat("_Blend"), 0, 0.01);
    EXPECT_GT(Lighting::OfScene().towardSun.y, 0.5F);
    EXPECT_GT(Screen::Capture().At(160, 0).b, 180);

    RunFor(2.5F);
    EXPECT_EQ(dome->materials[0]->GetTexture("_Texture2"), sky->eveningSky);
    EXPECT_NEAR(dome->materials[0]->GetFloat("_Blend"), 1, 0.01);

    // In all 7.1 seconds have passed: 0.3 + 0.71 = 1.01, which wraps to about 0.01.
    RunFor(2.6F);
    const Lighting night = Lighting::OfScene();
    EXPECT_LT(sky->time, 0.02F);
    EXPECT_GT(night.sunColor.b, night.sunColor.r) << "the moon has taken over";
    EXPECT_LT(Screen::Capture().At(160, 0).b, 120);
}

class ShadowTest : public OffscreenTest, public testing::WithParamInterface<int> {};

TEST_P(ShadowTest, FallsBelowTheCasterUnlessTheQualityIsLow) {
    Settings::Instance().SetQuality(GetParam());
    Open(R"(
Eye: {tag: MainCamera, position: [0, 12, -16], rotation: [37, 0, 0], Camera: {}}
Shadow: {rotation: [90, 0, 0], DynamicShadowsCreator: {shadowMapShader: Silhouette, shadowCamTarget: Aircraft}}
Aircraft: {position: [0, 9, 0], children: {Wing: {position: [2, 0, 2], scale: 2, MeshRenderer: {mesh: cube, materials: [Lit]}}}}
Ground: {scale: 100, SetShadows: {}, MeshRenderer: {mesh: disc, materials: [Unlit]}}
)");
    Step(4);
    const bool hasShadow = GetParam() > Quality::kLow;
    // The wing hangs at (2, 9, 2), so its shadow belongs at (2, 0, 2). The two mirrored points
    // must stay white, which would show a flipped axis.
    EXPECT_EQ(PixelOver({2, 0, 2}).r < 200, hasShadow);
    EXPECT_EQ(PixelOver({-2, 0, 2}).r, 255);
    EXPECT_EQ(PixelOver({2, 0, -2}).r, 255);
    EXPECT_EQ(static_cast<bool>(FindObject("ShadowCamera")), hasShadow);
    if (!hasShadow) return;

    const Ref<DynamicShadowsCreator> creator = Find<DynamicShadowsCreator>();
    // Quality 1 gives 512 and quality 2 gives 1024.
    EXPECT_EQ(creator->GetShadowData().shadowTexture->Width(), GetParam() * 512);
    creator->shadowResolution = 4096;
    EXPECT_THROW(creator->Validate(), Error);
}

INSTANTIATE_TEST_SUITE_P(Qualities, ShadowTest, testing::Values(0, 1, 2));

}  // namespace
}  // namespace vantorra
