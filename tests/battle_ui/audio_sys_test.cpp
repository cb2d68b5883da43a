/*
 * Plays a short silent sound through the audio service and checks its volume, its lifetime, the
 * two ways of muting it, and the cockpit's queue of spoken lines. The service is reached through
 * its instance, which exists once the battle's audio template is open. Whether something sounds is
 * judged by the object that carries its source: it appears with the sound and goes when the sound
 * ends.
 */
#include "battle_ui/audio/audio_sys.h"

#include "battle_ui/audio/aircraft_voice_computer.h"
#include "core/options/settings.h"
#include "support/scene_test.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

class AudioServiceTest : public SceneTest {
protected:
    // The extra text joins the scene at its top level, after the camera and the service.
    void OpenService(const std::string& more = {}) {
        Open(R"(
Eye: {tag: MainCamera, Camera: {}}
Audio: {template: audio/Battle, KS_AudioSys: {_soundVolume: 0.6}}
)" + more);
        Step();
    }

    // 500 samples at 1000 a second last half a second.
    const Asset<Sound> beep = Sound::Create("beep", {1000, 1, std::vector<int16_t>(500)});
};

TEST_F(AudioServiceTest, ASoundTakesAllVolumesAndLastsItsLengthUnlessItLoops) {
    Settings::Instance().SetVolume(0.5F);
    OpenService();
    EXPECT_FLOAT_EQ(KS_AudioSys::instance->_soundTrackCurrent->volume, 0.275F);
    EXPECT_TRUE(KS_AudioSys::instance->_soundTrackCurrent->IsPlaying());

    const Ref<AudioSource> once = PlayAtCamera(beep, 0.4F);
    const Ref<AudioSource> looping = KS_AudioSys::instance->Play(beep, FindObject("Eye"), 1, 1, true, true);
    // The sound's own 0.4 times the service's 0.6 times the player's 0.5 gives 0.12.
    EXPECT_FLOAT_EQ(once->volume, 0.12F);
    EXPECT_EQ(once->Object().Path(), "Eye/Audio: beep");
    // Just past the half second: the single sound has removed its object, and the loop goes on.
    RunFor(0.6F);
    EXPECT_FALSE(once);
    EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(AudioServiceTest, NothingSoundsWhileSuppressedOrSwitchedOff) {
    OpenService("Blast: {active: false, FxController: {Sound: impacts/explosion_1}}");
    KS_AudioSys::instance->IgnoreAllSoundsFor([&] { EXPECT_FALSE(PlayAtCamera(beep)); });
    // The suppression ends with the callback, so the same call sounds again.
    EXPECT_TRUE(PlayAtCamera(beep));

    Settings::Instance().SetSoundEnabled(false);
    EXPECT_FALSE(PlayAtCamera(beep));
    // The blast stands last in the scene text, so it is the last root. It is woken after the
    // switch, to show that an effect's own source obeys the setting too.
    const Ref<SceneObject> blast = RootObjects().back();
    blast->SetActive(true);
    Step();
    EXPECT_FALSE(blast->Get<AudioSource>()->IsPlaying());
}

TEST_F(AudioServiceTest, TheCockpitSpeaksOneLineAtATimeAndOnlyToItsOwnPilot) {
    OpenService("Cockpit: {AircraftVoiceComputer: {}}\nAircraft: {active: false, VehShip: {}}");
    const Ref<AircraftVoiceComputer> cockpit = Find<AircraftVoiceComputer>();
    const Ref<VehShip> aircraft = Find<VehShip>(Among::Everything);
    const auto speaks = [] { return static_cast<bool>(FindObject("Audio: beep")); };
    cockpit->StartVoiceComputer(aircraft);
    cockpit->AddVoice({beep});
    // The aircraft is not yet the local player's, so the line is never spoken.
    EXPECT_FALSE(RunUntil(speaks, 2));

    aircraft->_isGlobalPlayer = true;
    cockpit->AddVoice({beep});
    cockpit->AddVoice({beep});
    ASSERT_TRUE(RunUntil(speaks));
    const float firstStart = time::Now();
    // Outlasts the first beep. Otherwise its object would still be there and the next wait would
    // end at once on the same line.
    RunFor(0.6F);
    ASSERT_TRUE(RunUntil(speaks));
    // The second line starts two seconds after the first began, although the sound lasts just half
    // a second.
    EXPECT_NEAR(time::Now() - firstStart, 2, 0.1);
}

}  // namespace
}  // namespace vantorra
