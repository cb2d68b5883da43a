/*
 * Runs the core helpers, settings, singletons and network properties through scenes written
 * inline. Most cases use the scene fixture: they open a scene, change state through the public
 * calls, then step frames or load another scene and look at what is left. Stored values are
 * written before the scene that is to read them is opened. The last two cases are plain tests of
 * helpers that need no scene.
 */
#include "core/helpers/cached_value.h"
#include "core/helpers/changable.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/timed_update.h"
#include "core/helpers/utilities.h"
#include "core/options/ks_settings.h"
#include "core/options/settings.h"
#include "core/singleton.h"
#include "core/vexmar_state_machine.h"
#include "net/custom_properties.h"
#include "net/hangar.h"
#include "platform/base/application.h"
#include "platform/content/library.h"
#include "platform/input/feed.h"
#include "platform/relay/client.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "support/log_watch.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

// Counts its initializations, so that a test can tell a kept instance from one that was set up
// again.
class Lighthouse : public SingletonPersistent<Lighthouse> {
public:
    int initialized = 0;

    void Initialize() override { ++initialized; }
};
REGISTER_COMPONENT(Lighthouse);

using Core = SceneTest;

TEST_F(Core, APersistentSingletonKeepsItsFirstInstance) {
    Open("");
    // No instance is made on demand: asking before a scene has brought one throws.
    EXPECT_THROW(Lighthouse::Instance(), NullReferenceError);
    Load("Coast", "First: {Lighthouse: {}}");
    // First outlives the load of the second scene. The newcomer goes together with its whole
    // object and is not initialized, so the count stays at 1.
    Load("Cape", "Second: {Lighthouse: {}}");
    EXPECT_EQ(Lighthouse::Instance()->Object().Name(), "First");
    EXPECT_EQ(Lighthouse::Instance()->initialized, 1);
    EXPECT_FALSE(FindObject("Second"));
}

TEST_F(Core, AMessageWaitsForItsState) {
    constexpr auto kKicked = VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT;
    Open("Machine: {VexmarStateMachine: {}}");
    VexmarStateMachine& machine = *Find<VexmarStateMachine>();
    // The message is filed under MAINMENU and is not found until the machine enters that state.
    machine.AddStateMessage(kKicked, VexmarState::MAINMENU);
    EXPECT_FALSE(machine.HasMessageOnCurrentState(kKicked));

    machine.SetCurrentState(VexmarState::MAINMENU);
    machine.DestroyMessage(machine.HasMessageOnCurrentState(kKicked));
    // The message is already gone, so the lookup finds nothing, and destroying nothing throws.
    EXPECT_THROW(machine.DestroyMessage(machine.HasMessageOnCurrentState(kKicked)), NullReferenceError);

    Load("Battle", "Copy: {VexmarStateMachine: {}}");
    // Loading the Battle scene has moved the surviving machine to GAME, and the copy in that scene
    // was dropped.
    EXPECT_EQ(machine.CurrentState(), VexmarState::GAME);
    EXPECT_EQ(FindAll<VexmarStateMachine>().Count(), 1);
}

TEST_F(Core, SwitchesAreStoredInvertedAndTheRendererFollowsTheQuality) {
    // The stored switch means "off": any nonzero number, here 5, reads as disabled, and switching
    // the music off below stores 1. Writing these the natural way round would invert what players
    // have saved.
    store::SetInt("sound_enabled", 5);
    store::SetInt("QualityLevel", 0);
    Open("Options: {KS_Settings: {}, MainMenuSettingsApplyer: {}}");
    Step(2);
    EXPECT_FALSE(Settings::Instance().SoundEnabled());
    EXPECT_EQ(Quality::Level(), Quality::kLow);
    EXPECT_EQ(application::TargetFrameRate(), 30);

    Settings::Instance().SetMusicEnabled(false);
    EXPECT_EQ(store::GetInt("music_enabled"), 1);
}

TEST_F(Core, OlderOptionsSurviveALoadOnlyWhenSaved) {
    Open("Options: {KS_Settings: {GraphicsPresetsLabel: [High, Medium, Low]}}");
    KS_Settings& options = *KS_Settings::instance;
    options.ChangeShakeControlState(false);
    options.OnGraphicsPresetChange("Low");
    // Saves shake off and Low. The two changes after it stay unsaved, so the load must bring the
    // saved pair back.
    options.SaveOptrions();
    options.ChangeShakeControlState(true);
    // A label that is not in the list ends at the high quality instead of being ignored.
    options.OnGraphicsPresetChange("Unheard of");
    EXPECT_EQ(Quality::Level(), Quality::kHigh);

    Load("Next", "Empty: {}");
    // The reference taken before the load is still used here: the options object outlives its
    // scene.
    EXPECT_FALSE(options.GetShakeControlState());
    EXPECT_EQ(options.GetGraphicsPresetChange(), "Low");
}

// A held F8 toggles once, and each press goes from what the screen is, whoever changed it last.
TEST_F(Core, HoldingF8TogglesFullScreenOnce) {
    Open("Options: {KS_Settings: {}}");
    const LogWatch watch;
    input::FeedKey(input::Key::F8, true);
    Step(4);
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(watch.Count("Full Screen!"), 1);

    input::FeedKey(input::Key::F8, false);
    // A frame with the key up has to pass, or the next press would count as the same hold.
    Step();
    Screen::SetFullScreen(false);
    input::FeedKey(input::Key::F8, true);
    Step(2);
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(watch.Count("Full Screen!"), 2);
}

TEST_F(Core, TheSavedLanguageIsTakenIfWeHaveItOrANeighbour) {
    Open("");
    // A language we have is taken as saved. An unknown one falls back to Russian on a Russian
    // system and to English elsewhere, and Ukrainian goes to its neighbour, Russian.
    const std::pair<std::string, std::string> cases[] = {
        {"Russian", "Russian"},
        {"Klingon", application::SystemLanguage() == "Russian" ? "Russian" : "English"},
        {"Ukrainian", "Russian"}};
    for (const auto& [saved, expected] : cases) {
        store::SetText("CurrentLanguage", saved);
        Load(saved, "Language: {CustomSetLanguage: {}}");
        EXPECT_EQ(text::CurrentLanguage(), expected);
    }
    // Ukrainian is still saved and would give Russian, so English shows that the fixed start
    // language wins when automatic choice is off.
    Load("Fixed", "Language: {DeviceSetLangugage: {_autoSelectLanguage: false, StartLanguage: English}}");
    Step(2);
    EXPECT_EQ(text::CurrentLanguage(), "English");
}

TEST_F(Core, TheMenuKnowsTheOnlineMapsByTheirScenes) {
    OpenShipped("Zizeri");
    EXPECT_EQ(Find<Hangar>()->GetLevelName("Arctic"), "Arctic");
    // A scene that is not among the online maps gets the placeholder name, even when it is the
    // scene now open.
    EXPECT_EQ(Find<Hangar>()->GetLevelName("Zizeri"), "Unk");
}

TEST_F(Core, TheBarePreloaderSkipsTheTermsAndTheGuardDemandsFullScreen) {
    OpenWithPersistent(
        "First: {KS_Preloader: {}, LevelSettings: {}, DrawRect: {}, StartSettings: {InternetProtect: true}}");
    EXPECT_TRUE(Screen::IsFullScreen());
    // The message is matched by name, so this spelling has to stay the same as the method's.
    FindObject("First")->Send("KSToggleFulScreen");
    EXPECT_FALSE(Screen::IsFullScreen());
    Step(2);
    EXPECT_EQ(scenes::CurrentName(), "MainMenu");
}

TEST_F(Core, ATimerDropsWhatIsLeftOverAndCanBePutOff) {
    Open("");
    // Sets the frame time that every later Update adds. It is a power of two, so the sums below
    // are exact.
    game.Step(0.0625F);
    int firings = 0;
    TimedUpdate timer(0.15F, [&firings] { ++firings; });
    // Counts calls to Update until the next firing. It would loop forever on a stopped timer,
    // which is why the last check calls the timer directly.
    const auto framesToFiring = [&] {
        int frames = 0;
        for (const int before = firings; firings == before; ++frames) {
            timer.Update();
        }
        return frames;
    };
    EXPECT_EQ(framesToFiring(), 3);
    // Three frames make 0.1875, which is 0.0375 over the interval. Were that carried over, the
    // second firing would come after two frames.
    EXPECT_EQ(framesToFiring(), 3);
    timer.DelayBy(0.25F);
    // The wait is now 0.15 + 0.25 = 0.4: six frames give 0.375, seven give 0.4375.
    EXPECT_EQ(framesToFiring(), 7);
    timer.Stop();
    timer.ResetTimerAndUpdate();
    EXPECT_EQ(firings, 3);
}

TEST_F(Core, PropertiesGoByTheMembersName) {
    const relay::PlayerRef me = Relay().LocalPlayer();
    EXPECT_EQ(GetPropertyAsIntDef(me, CustomProperties::TEAM, 7), 7);
    // A relative change to a missing property counts from zero, so this stores 1.
    SetPropertyRelative(me, CustomProperties::TEAM, 1);
    EXPECT_EQ(me->Property("TEAM"), Value(1));
    EXPECT_EQ(Utilities::GetAllTeams(), List<int>{1});
    SetProperty(me, "TEAM", "one");
    // A property that holds text instead of a number gives the default, as a missing one does.
    EXPECT_EQ(GetPropertyAsIntDef(me, CustomProperties::TEAM, 3), 3);
}

TEST_F(Core, AnglesAndScreenBounds) {
    Open("Eye: {Camera: {}, rotation: [0, 90, 0]}");
    // Turned by 90 degrees, the eye looks along +X. The target lies at 45 degrees, so the turn to
    // it is 45 - 90 = -45. A target below gives a positive x.
    const Vec3 angles = Utilities::GetAngleToTarget(FindObject("Eye"), {10, 0, 10});
    EXPECT_NEAR(angles.y, -45, 0.01F);
    EXPECT_GT(Utilities::GetAngleToTarget(FindObject("Eye"), {10, -5, 0}).x, 0);

    // This box is straight ahead and above the eye. Screen y grows downwards, so its lower edge
    // has a smaller y than the aim point.
    const Rect above = Utilities::BoundsToScreen(Find<Camera>(), {{10, 1, -1}, {12, 2, 1}});
    EXPECT_NEAR(above.Center().x, Utilities::GetAimPoint().x, 0.5F);
    EXPECT_LT(above.Max().y, Utilities::GetAimPoint().y);
    // A box that reaches behind the camera, here from x = -1, gives an empty rectangle instead of
    // a mirrored one.
    EXPECT_EQ(Utilities::BoundsToScreen(Find<Camera>(), {{-1, 0, 0}, {9, 1, 1}}), Rect());
}

TEST_F(Core, PluralsGoByTheLastTwoDigits) {
    // The sign is ignored, so -3 counts as 3. The teens are exceptions: 12 and 111 take Many,
    // although 2 and 1 would take Few and One.
    const std::pair<int, const char*> cases[] = {{0, "Many"}, {1, "One"},    {-3, "Few"}, {12, "Many"},
                                                 {21, "One"}, {111, "Many"}, {104, "Few"}};
    // A term that is missing is shown as it is.
    for (const auto& [number, suffix] : cases) {
        EXPECT_EQ(OneFewMany("crate", number), std::string("crate") + suffix);
    }
    ClaimFaults();
}

TEST(SmallHelpers, ConvertAndFormat) {
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F.
    EXPECT_EQ(Colorize({1, 0.5F, 0, 1}, "{x}"), "<color=#FF7F00>{x}</color>");
    EXPECT_EQ(Utilities::ColorToHex(Utilities::HexToColor("FF1000")), "FF1000");
    EXPECT_THROW(Utilities::HexToColor("#FF1000"), ParseError);
    EXPECT_THROW(Utilities::HexToColor("FF10"), ParseError);
    EXPECT_EQ(Utilities::IntParseFast("0042"), 42);
    // The power wraps round on overflow: 2^31 comes out as the smallest int.
    EXPECT_EQ(IntPow(2, 31), std::numeric_limits<int>::min());
    EXPECT_EQ(IntPow(-3, 3), -27);
    EXPECT_EQ(GenerateSeparatedString(List<int>{1, 2, 3}, ", "), "1, 2, 3");
    // When nothing matches, the result is the size of the list, not -1, so callers must compare
    // with the count.
    EXPECT_EQ(FindIndex(List<int>{1, 2, 3}, [](int number) { return number > 5; }), 3);
}

TEST(SmallHelpers, CacheAndAnnounce) {
    CachedValue<int> cached;
    cached.SetValue(4);
    cached.DropCache();
    EXPECT_FALSE(cached.IsCached);
    // Dropping the cache clears the flag but leaves the old value readable, so callers have to
    // check IsCached first.
    EXPECT_EQ(cached.Value(), 4);

    struct Dial : Changable<Dial> {
        int turns = 0;
    } dial;
    dial.onChanged.Add(nullptr, [](Dial& changed) { ++changed.turns; });
    dial.RiseChanged();
    EXPECT_EQ(dial.turns, 1);
}

}  // namespace
}  // namespace vantorra
