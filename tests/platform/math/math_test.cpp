/*
 * Pins down the conventions that other code builds on: the handedness of angles, the answers for
 * inputs without a natural one, and the bounds of random ranges.
 */
#include "platform/math/math.h"

#include <gtest/gtest.h>

#include "platform/math/random.h"

namespace vantorra {
namespace {

TEST(Math, EulerAnglesAreLeftHandedAndReadBackInAFullTurn) {
    EXPECT_LT((math::Euler(30, 0, 0) * math::kForward).y, 0);
    EXPECT_GT((math::Euler(0, 90, 0) * math::kForward).x, 0.99F);
    // Looking straight down or up, yaw and roll turn about the same axis, so reading back puts it
    // all into yaw: 50 - 20 = 30 at 90 degrees, and 50 + 20 = 70 at 270.
    const std::pair<Vec3, Vec3> cases[]{
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 360, 0}, {0, 0, 0}},
        {{90, 50, 20}, {90, 30, 0}},  {{270, 50, 20}, {270, 70, 0}},
    };
    for (const auto& [given, read] : cases) {
        EXPECT_LT(math::Distance(math::ToEuler(math::Euler(given)), read), 0.01F) << given.x << " " << given.y;
    }
    EXPECT_LT(math::Angle(math::LookRotation({1, -1, 0}), math::Euler(45, 90, 0)), 0.1F);
}

TEST(Math, DegenerateInputsHaveDefinedAnswers) {
    EXPECT_EQ(math::Lerp(0.0F, 10.0F, 2), 10);
    EXPECT_EQ(math::Normalize(math::kZero), math::kZero);
    EXPECT_EQ(math::LookRotation(math::kZero), math::kIdentity);
    EXPECT_EQ(math::Angle(math::kZero, math::kUp), 0);
    // Halves go to the even neighbour: 0 + 2 + 2 = 4, where rounding them up would give 6.
    EXPECT_EQ(math::RoundToInt(0.5) + math::RoundToInt(1.5) + math::RoundToInt(2.5), 4);
    EXPECT_EQ(math::TruncateToInt(NAN), 0);
    float velocity = 0;
    EXPECT_NEAR(math::SmoothDamp(0.0F, 5.0F, velocity, 0, 0.02F), 5, 0.01F);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Math, AnIntegerRangeExcludesItsTop) {
    RandomSource source(3);
    std::set<int> seen;
    for (int draw = 0; draw < 100; ++draw) {
        seen.insert(source.Range(-1, 2));
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // An empty range gives back its bottom.
    EXPECT_EQ(source.Range(4, 4), 4);
}

}  // namespace
}  // namespace vantorra
