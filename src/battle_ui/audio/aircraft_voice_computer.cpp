/*
 * Queues announcements and plays them in order of arrival, from a routine that polls the queue.
 */
#include "battle_ui/audio/aircraft_voice_computer.h"

#include "battle_ui/audio/audio_sys.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kPollSeconds = 0.5F;

}  // namespace

REGISTER_COMPONENT(AircraftVoiceComputer);

void AircraftVoice::Describe(Type<AircraftVoice>& type) {
    DESCRIBE_FIELDS(_voice);
}

void AircraftVoiceComputer::Describe(Type<AircraftVoiceComputer>& type) {
    DESCRIBE_FIELDS(VoicesReference);
}

void AircraftVoiceComputer::StartVoiceComputer(Ref<VehShip> vehicle) {
    Vehicle = vehicle;
    StartRoutine(Speak());
}

void AircraftVoiceComputer::AddVoice(const AircraftVoice& voice) {
    // Until StartVoiceComputer has set the vehicle, announcements are dropped, not kept for later.
    if (Vehicle && Vehicle->_isGlobalPlayer && voice._voice) Voices.Add(voice);
}

Routine AircraftVoiceComputer::Speak() {
    Voices.clear();
    for (;;) {
        co_await Seconds(kPollSeconds);
        if (Voices.empty()) continue;

        const Ref<AudioSource> source = PlayAtCamera(Voices.front()._voice);
        // Without a source, as when sound is off, the entry is used up after the delay alone.
        while (source && source->IsPlaying()) {
            co_await NextFrame();
        }
        co_await Seconds(VOICE_DELAY);
        // New entries join at the back, so the front is still the one just handled.
        Voices.RemoveAt(0);
    }
}

}  // namespace vantorra
