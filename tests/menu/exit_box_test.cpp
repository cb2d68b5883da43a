#include "menu/messages/exit_box.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "menu/messages/message_box.h"
#include "modes/game_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/input/feed.h"
#include "platform/scene/time.h"
#include "support/battle_test.h"
#include "support/hands.h"

namespace vantorra {
namespace {

using ExitBoxTest = BattleTest;

// The question holds nothing still, not even a campaign mission: the battle goes on under it, and its answer gives the
// battle's windows back.
TEST_F(ExitBoxTest, AMissionGoesOnWhileTheBoxAsks) {
    StartBattle(RoundType::KS_MISSION);
    MainMenuUiExitFromMessageBox& box = *Find<MainMenuUiExitFromMessageBox>();
    box.SetExit(true);
    const float askedAt = time::Now();
    RunFor(0.5F);
    EXPECT_TRUE(box.IsExit());
    EXPECT_TRUE(Find<MainMenuUiMessageBox>()->MessageBoxRoot->IsActiveSelf());
    EXPECT_EQ(time::Scale(), 1);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_EQ(GameMode::instance->KS_PauseGame, 0);
    EXPECT_NEAR(time::Now() - askedAt, 0.5F, 0.05F);

    box.OnExitCancled();
    EXPECT_FALSE(box.IsExit());
    EXPECT_EQ(BattleUIManager::Instance->CurrentState, InGameStateWindowEnum::Game);
}

// Escape shuts the battle's windows and asks, and a second Escape waits for the answer. The gamepad answers: Back and
// Select going down together cancel, Select alone accepts.
TEST_F(ExitBoxTest, TheGamepadAnswersAndItsBackComesFirst) {
    input::FeedGamepads({"Pad 360"});
    StartBattle();
    Hands hands{game};
    MainMenuUiExitFromMessageBox& box = *Find<MainMenuUiExitFromMessageBox>();
    int accepted = 0;
    box.OnQuitAcceptCustomAction = [&accepted] { ++accepted; };
    const BattleUIManager& windows = *BattleUIManager::Instance;

    for (int press = 0; press < 2; ++press) {
        hands.Press(input::Key::Escape);
        EXPECT_TRUE(box.IsExit()) << press;
        EXPECT_EQ(windows.CurrentState, InGameStateWindowEnum::CloseAll) << press;
    }
    input::FeedKey(input::Key::PadB, true);
    hands.Hold(input::Key::PadA, true);
    EXPECT_FALSE(box.IsExit());
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(windows.CurrentState, InGameStateWindowEnum::Game);
    EXPECT_FALSE(Find<MainMenuUiMessageBox>()->MessageBoxRoot->IsActiveSelf());
    input::FeedKey(input::Key::PadB, false);
    hands.Hold(input::Key::PadA, false);

    hands.Press(input::Key::Escape);
    hands.Press(input::Key::PadA);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(windows.CurrentState, InGameStateWindowEnum::Game);
}

}  // namespace
}  // namespace vantorra
