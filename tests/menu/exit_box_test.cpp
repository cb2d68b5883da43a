#include "menu/messages/exit_box.h"

#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "modes/scripted/tutorial_panels.h"
#include "net/net_game.h"
#include "platform/audio/audio_source.h"
#include "platform/relay/client.h"
#include "platform/scene/time.h"
#include "support/battle_test.h"

namespace vantorra {
namespace {

// A lesson of the training flight, which runs in slow motion.
constexpr const char* kLesson = R"(
Lessons:
  UiTurotial: {_tutorialPanel: [Panel]}
  children: {Panel: {}}
)";

enum class End { Cancel, CancelOnceTheRoomIsGone, SceneGoes };

struct Case {
    const char* what;
    bool inLesson;
    bool soundOff;
    End end;
    // What the box leaves behind.
    float scale;
    bool listenerPaused;
};

const Case kCases[]{
    {"CancelledInALessonWithTheSoundOff", true, true, End::Cancel, 0.2F, true},
    {"CancelledOnceTheRoomIsGone", false, false, End::CancelOnceTheRoomIsGone, 1, false},
    {"LeftWithTheSceneInALesson", true, false, End::SceneGoes, 1, false},
    {"LeftWithTheScene", false, false, End::SceneGoes, 1, false},
};

void PrintTo(const Case& given, std::ostream* out) {
    *out << given.what;
}

class ExitBoxTest : public BattleTest, public ::testing::WithParamInterface<Case> {};

// The box holds a mission still and gives back the speed and the sound that it found, however it goes.
TEST_P(ExitBoxTest, AMissionStandsStillWhileTheBoxAsksAndGetsBackWhatItHad) {
    const Case& given = GetParam();
    StartBattle(RoundType::KS_MISSION, kLesson);
    if (given.inLesson) Find<UiTurotial>()->EnableTutorial(0, true);
    AudioListener::SetPaused(given.soundOff);
    MainMenuUiExitFromMessageBox& box = *Find<MainMenuUiExitFromMessageBox>();

    box.SetExit(true);
    Step();
    EXPECT_EQ(time::Scale(), 0);
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_EQ(GameMode::instance->KS_PauseGame, 1);
    switch (given.end) {
        case End::Cancel: box.OnExitCancled(); break;
        case End::CancelOnceTheRoomIsGone:
            Relay().LeaveRoom();
            ASSERT_TRUE(Eventually([] { Relay().Dispatch(); }, [] { return GameMode::GetCurrentMode() == 0; }));
            box.OnExitCancled();
            break;
        // As when the connection is lost.
        case End::SceneGoes:
            Find<kSNetGame>()->Exit();
            ASSERT_TRUE(RunUntil([] { return !Utilities::IsBattleScene(); }));
            break;
    }
    EXPECT_FLOAT_EQ(time::Scale(), given.scale);
    EXPECT_EQ(AudioListener::IsPaused(), given.listenerPaused);
}

INSTANTIATE_TEST_SUITE_P(Ends, ExitBoxTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vantorra
