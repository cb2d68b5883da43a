/*
 * Holds the list of available announcements and the queue of those waiting: a caller picks one
 * with GetVoice and hands it to AddVoice, and Speak works through the queue.
 */
#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace vantorra {
class VehShip;

struct AircraftVoice {
    Asset<Sound> _voice;

    bool operator==(const AircraftVoice&) const = default;
    static void Describe(Type<AircraftVoice>& type);
};

// The cockpit voice of the local player's aircraft: it speaks queued announcements one at a time.
class AircraftVoiceComputer : public Component {
public:
    // GetVoice uses an id directly as an index, so the entries of VoicesReference must keep to
    // this order.
    static constexpr int VOICE_MISSILE = 0;
    static constexpr int VOICE_PULL_UP = 1;
    static constexpr int VOICE_CAUTION = 2;
    static constexpr int VOICE_ENEMYDEAD = 3;
    // Seconds of pause after an announcement, before the next may start.
    static constexpr float VOICE_DELAY = 1;

    List<AircraftVoice> VoicesReference;

    void StartVoiceComputer(Ref<VehShip> vehicle);
    AircraftVoice GetVoice(int id) const { return VoicesReference[id]; }
    void AddVoice(const AircraftVoice& voice);

    static void Describe(Type<AircraftVoiceComputer>& type);

private:
    Routine Speak();

    List<AircraftVoice> Voices;
    Ref<VehShip> Vehicle;
};

}  // namespace vantorra
