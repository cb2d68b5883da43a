/*
 * Drives animators and clip players from scene texts and reads the result off the animated objects
 * themselves. Times are chosen so that blends stand at a known fraction or are surely over.
 */
#include "platform/render/animation/animator.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using AnimationTest = SceneTest;

TEST_F(AnimationTest, FlagsTriggersAndLayersChooseThePose) {
    Open(R"(
Rig:
  Animator:
    states:
      In: {blend: 1, tracks: {"Gear:scale": 0}}
      Out: {when: Down, blend: 1, tracks: {"Gear:scale": 1}}
      Dark: {group: 1, tracks: {"Lamp:Light.intensity": 0}}
      Flash: {group: 1, trigger: Hit, next: Dark, ease: linear, tracks: {"Lamp:Light.intensity": {0: 8, 1: 4}}}
      Folded: {layer: 6, tracks: {"Lamp:offset": [0, 10, 0]}}
  children: {Gear: {}, Lamp: {position: [0, 1, 0], Light: {}}}
)");
    const Ref<Animator> animator = Find<Animator>();
    Step();
    // The first state applies in full at once, without blending in.
    EXPECT_EQ(FindObject("Gear")->LocalScale().x, 0);
    EXPECT_EQ(FindObject("Lamp")->Position().y, 1);

    animator->SetFlag("Down", true);
    animator->Trigger("Hit");
    animator->SetLayerWeight(6, 0.5F);
    // Thirty steps are half a second, half of the blend. The gear is then at 0.5, the flash at 6
    // between 8 and 4, and the lamp at its own 1 plus half of the offset of 10.
    Step(30);
    EXPECT_NEAR(FindObject("Gear")->LocalScale().x, 0.5, 0.02);
    EXPECT_NEAR(Find<Light>()->intensity, 6, 0.05);
    EXPECT_FLOAT_EQ(FindObject("Lamp")->Position().y, 6);

    animator->SetFlag("Down", false);
    animator->SetLayerWeight(6, 0);
    // Long enough for the gear to blend back, and for the flash to end and hand over to Dark.
    RunFor(1.1F);
    EXPECT_EQ(FindObject("Gear")->LocalScale().x, 0);
    EXPECT_EQ(Find<Light>()->intensity, 0);
    EXPECT_EQ(FindObject("Lamp")->Position().y, 1);
}

TEST_F(AnimationTest, EachEventIsSentOnceATurn) {
    Open(R"(
Rig:
  ParticleEmitter: {playOnEnable: false, life: 100, variety: 0}
  ClipPlayer:
    clips:
      Once: {events: {0: [Emit, 1], 0.5: [Emit, 10]}}
      Round: {loop: true, length: 0.5, events: {0: [Emit, 1], 0.5: [Emit, 10]}}
)");
    const Ref<ClipPlayer> player = Find<ClipPlayer>();
    EXPECT_FALSE(player->Play("Unknown"));
    player->Play("Once");
    EXPECT_TRUE(player->IsPlaying());
    RunFor(1);
    EXPECT_FALSE(player->IsPlaying());
    // Particles live for 100 seconds, so the count is the sum of all events sent: 1 + 10.
    EXPECT_EQ(Find<ParticleEmitter>()->ParticleCount(), 11);

    Find<ParticleEmitter>()->Clear();
    player->Play("Round");
    RunFor(1.2F);
    // By 1.2 seconds the clip has begun three times and ended twice: 3 * 1 + 2 * 10 = 23. The
    // event at 0.5 falls on the very end of a turn and must not be lost or doubled there.
    EXPECT_EQ(Find<ParticleEmitter>()->ParticleCount(), 23);
}

TEST_F(AnimationTest, AMisspeltClipIsAContentFault) {
    Open(R"(
A: {ClipPlayer: {clips: {Clip: {tracks: {":Light.brightness": 1}}}}}
B: {Animator: {states: {Idle: {next: Nowhere}}}}
C: {Animator: {states: {Idle: {looped: true}}}}
)");
    // One fault for each line: a track without a target, a next state that does not exist, and an
    // unknown setting.
    EXPECT_EQ(ClaimFaults(), 3);
}

}  // namespace
}  // namespace vantorra
