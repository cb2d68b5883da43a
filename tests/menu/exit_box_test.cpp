#include "menu/messages/exit_box.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "menu/messages/message_box.h"
#include "modes/game_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/time.h"
#include "support/battle_test.h"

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

}  // namespace
}  // namespace vantorra
