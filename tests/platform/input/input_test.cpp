/*
 * Feeds raw events in and reads the state that BeginFrame makes of them. Events gather between
 * frames, so what a test sees depends on how many frames it has begun since feeding.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/input/feed.h"

namespace vantorra::input {
namespace {

void Frame() {
    BeginFrame(1.0F / 60);
}

// The press and the release arrive together, but the release is put off to the second frame.
TEST(Input, ATapWithinOneFrameIsStillSeen) {
    FeedKey(Key::Space, true);
    FeedKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(KeyPressed(Key::Space) && KeyHeld(Key::Space));
    Frame();
    EXPECT_TRUE(KeyReleased(Key::Space) && !KeyHeld(Key::Space));
}

TEST(Input, FingersTakeTheLowestFreeNumberAndCountTaps) {
    FeedFinger(70, {10, 10}, true);
    FeedFinger(71, {500, 10}, true);
    FeedFinger(70, {10, 10}, false);
    Frame();
    Frame();
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
    // Finger 70 had number 0 and has left, so 72 takes it over; landing two units from the earlier
    // tap makes this the second tap. The list runs by arrival and not by number, hence index 1.
    FeedFinger(72, {12, 10}, true);
    Frame();
    ASSERT_EQ(Touches().size(), 2U);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Still);
    EXPECT_EQ(Touches()[1].fingerId, 0);
    EXPECT_EQ(Touches()[1].tapCount, 2);
}

TEST(Input, APhoneIsPlayedWithMouseAndArrows) {
    SetPhoneEmulation(true);
    FeedMouseMove({100, 100});
    FeedKey(Key::MouseLeft, true);
    FeedMouseMove({130, 100});
    FeedKey(Key::Right, true);
    Frame();
    Frame();
    ASSERT_EQ(Touches().size(), 1U);
    // The first frame takes the press at 100 and the second the move to 130.
    EXPECT_EQ(Touches()[0].delta, glm::vec2(30, 0));
    EXPECT_GT(Acceleration().x, 0);
}

TEST(Input, AnUnpluggedPadLetsGo) {
    FeedGamepads({"Pad"});
    FeedPadAxis(PadAxis::LeftX, 0.5F);
    FeedPadAxis(PadAxis::RightTrigger, 1);
    Frame();
    const ActionMap& player = *ActionMap::OfPlayer(0);
    EXPECT_EQ(player.Axis("Move X"), 0.5F);
    EXPECT_TRUE(player.Pressed("Shoot"));
    FeedGamepads({});
    Frame();
    EXPECT_EQ(player.Axis("Move X"), 0);
    EXPECT_FALSE(player.Held("Shoot"));
}

}  // namespace
}  // namespace vantorra::input
