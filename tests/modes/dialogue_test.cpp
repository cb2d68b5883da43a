/*
 * Queues radio lines through UW_Dialogue and speech through UW_Speech, then checks what is shown,
 * for how long, and what is left waiting. The fixture opens the radio template and adds two lines
 * to the shared library: "short" with a one-second clip and "mute" without a clip. A queued line
 * appears as the scene runs, so the tests advance time before they look at the panel.
 */
#include "modes/dialogue/dialogue.h"

#include "modes/dialogue/dialogue_panel.h"
#include "modes/dialogue/speech.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

// The length follows from the number of samples: 2 seconds at 8000 a second make 16000 zeros.
Asset<Sound> Silence(const std::string& name, int seconds) {
    constexpr int kRate = 8000;
    return Sound::Create(name, {kRate, 1, std::vector<int16_t>(static_cast<std::size_t>(seconds * kRate))});
}

class DialogueTest : public SceneTest {
protected:
    DialogueTest() {
        Open("Radio: {template: modes/Radio}");
        // Points at the library's own list, so a test can alter a line in place.
        lines = &UOW_MissionDialogueBase::instance->DialogueStack;
        lines->Add({"short", "pilot", {.SpeechClip = Silence("short", 1), .DescriptionID = "radio/good_kill"}});
        lines->Add({"mute", "pilot", {}});
    }

    static bool IsShown() { return UiDialogueBehaiour::instance->DialogRootPanel->IsActive(); }

    // Waits for the panel to appear, then measures the scene time until it hides. It uses EXPECT
    // because the ASSERT macros need a function that returns void.
    float ShowNextLine() {
        EXPECT_TRUE(RunUntil(IsShown));
        const float start = time::Now();
        RunUntil([] { return !IsShown(); });
        return time::Now() - start;
    }

    List<DialogueBaseStack>* lines = nullptr;
};

TEST_F(DialogueTest, LinesFollowEachOtherForTheirClipOrTheirMinimum) {
    UW_Dialogue::Dialogue("mute", true);
    UW_Dialogue::Dialogue("unknown", true);
    UW_Dialogue::Dialogue("short", true);
    (*lines)[lines->Count() - 2].Reference.MinimumMessageShowTime = 5;
    // The minimum of "short", second from the end of the library, has just been raised while the
    // line waits.
    UW_Dialogue::Dialogue("short", true);
    UW_Dialogue::Voice(Silence("nobody's", 2), nullptr, 0);

    // Five calls give three lines: "mute" for 2 seconds, "short" for its minimum of 5 and not its
    // clip of 1, and the bare voice for 3, a second longer than its clip. The unknown id and the
    // repeated "short" add none.
    EXPECT_NEAR(ShowNextLine(), 2, 0.1F);
    EXPECT_EQ(UiDialogueBehaiour::instance->DialogPanel.AuthorLabel->GetText(), "You");
    EXPECT_NEAR(ShowNextLine(), 5, 0.1F);
    EXPECT_NEAR(ShowNextLine(), 3, 0.1F);
    EXPECT_TRUE(UW_Dialogue::IsRadioSilence());
}

TEST_F(DialogueTest, ASkipCutsTheLineAndItsVoice) {
    UW_Dialogue::Dialogue("short", false);
    ASSERT_TRUE(RunUntil(IsShown));
    UW_Dialogue::instance->TrySkipDialog();
    Step(2);
    EXPECT_FALSE(IsShown());
    EXPECT_FALSE(UW_Dialogue::instance->Get<AudioSource>()->IsPlaying());
    EXPECT_FALSE(UW_Dialogue::HaveInStack("short"));
}

TEST_F(DialogueTest, TheLibraryFindsLinesByIdAndASimpleSoundPassesTheQueues) {
    EXPECT_EQ(UOW_MissionDialogueBase::Get("short")->HeroID, "pilot");
    // Ids are compared with their case, and an id that is not found gives null.
    EXPECT_EQ(UOW_MissionDialogueBase::Get("Short"), nullptr);

    UW_Dialogue::PlaySimpleSound(Silence("beep", 1), 1);
    UW_Speech::PlaySimpleSound(Silence("boop", 1), 1);
    EXPECT_TRUE(UW_Dialogue::IsRadioSilence());
    EXPECT_TRUE(UW_Speech::instance->Queue().Items().empty());
}

TEST_F(DialogueTest, SpeechGivesWayToTheRadioAndToPriority) {
    // A reference, so the checks below see the queue as it changes.
    const auto& queue = UW_Speech::instance->Queue().Items();
    const Ref<SceneObject> lead = CreateObject("Lead");
    const Ref<SceneObject> wing = CreateObject("Wing");
    const Asset<Sound> call = Silence("call", 1);

    UW_Speech::Voice(call, lead, 0, false, false);
    UW_Speech::Voice(call, lead, 0, false, false);
    UW_Speech::Voice(Silence("reply", 1), wing, 0, false, false);
    // The fourth argument makes a line replace those its source has waiting: the lead's "call"
    // goes, "reply" moves to the front and "correction" follows it.
    UW_Speech::Voice(Silence("correction", 1), lead, 0, true, false);
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.front()->Source, wing);

    UW_Speech::Voice(Silence("mayday", 1), wing, 0, false, true);
    UW_Dialogue::Dialogue("short", true);
    UW_Speech::Voice(call, lead, 0, false, false);
    // Two lines waited and two more were voiced around a radio line, yet one entry is left. The
    // count does not tell which.
    EXPECT_EQ(queue.Count(), 1);
    RunFor(2.5F);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace vantorra
