#pragma once

#include "modes/dialogue/dialogue_library.h"
#include "modes/dialogue/voice_queue.h"

namespace vantorra {

// Plays the scene's radio lines one at a time, each with its voice and its panel.
class UW_Dialogue : public Component {
public:
    static inline Ref<UW_Dialogue> instance;

    // How long a line stays after its voice has ended.
    float DelayStackVoice = 1;

    // These do nothing, or answer false, in a scene without a dialogue player.
    static void Dialogue(const std::string& id, bool showBlackSide);
    static void Voice(Asset<Sound> clip, Ref<SceneObject> source, float delay);
    static bool HaveInStack(const std::string& id);
    static bool IsRadioSilence();

    static void PlaySimpleSound(Asset<Sound> clip, float volume);
    void TrySkipDialog() { Skipping = true; }

    static void Describe(Type<UW_Dialogue>& type);

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override { ResetCurrentVoice(); }
    void OnStart() override;
    void OnDisable() override;

    void Update1Time();
    Routine PlayStackItem(std::shared_ptr<DialogueStackItem> item);
    void ResetCurrentVoice();

    VoiceQueue<DialogueStackItem> SpeechStack;
    Ref<AudioSource> _voice;
    bool Skipping = false;
};

}  // namespace vantorra
