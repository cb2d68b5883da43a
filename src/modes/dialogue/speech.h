#pragma once

#include "modes/dialogue/voice_queue.h"

namespace vantorra {

// A clip that waits to be spoken, and who speaks it.
struct SpeechStackItem {
    Asset<Sound> SpeechClip;
    Ref<SceneObject> Source;
    float DelayAfterStart = 0;
    bool IsProcessed = false;
};

// Plays the short calls of aircraft one at a time, without a panel. It gives way to the radio dialogue.
class UW_Speech : public Component {
public:
    static inline Ref<UW_Speech> instance;

    // The pause after each clip.
    float DelayStackVoice = 1;

    static void Voice(Asset<Sound> clip, Ref<SceneObject> source, float delay, bool destroyAllOtherSpeechesFromThisShip,
                      bool superpriority);
    static void ClearVoiceForObject(Ref<SceneObject> source);
    static void PlaySimpleSound(Asset<Sound> clip, float volume);

    const VoiceQueue<SpeechStackItem>& Queue() const { return SpeechStack; }

    static void Describe(Type<UW_Speech>& type);

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override { SpeechStack.DropCurrent(); }
    void OnStart() override;
    void OnDisable() override;

    void Update1Time();
    Routine PlayStackItem(std::shared_ptr<SpeechStackItem> item);

    VoiceQueue<SpeechStackItem> SpeechStack;
    Ref<AudioSource> _voice;
};

}  // namespace vantorra
