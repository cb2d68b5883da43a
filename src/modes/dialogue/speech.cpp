/*
 * Queues short voice clips and plays them one after another through a single audio source. Voice
 * fills the queue, a poll that repeats from OnStart picks the next item, and a routine for that
 * item waits, plays and drops it, which frees the poll to pick another.
 */
#include "modes/dialogue/speech.h"

#include "modes/dialogue/dialogue.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(UW_Speech);

void UW_Speech::Describe(Type<UW_Speech>& type) {
    DESCRIBE_FIELDS(DelayStackVoice);
}

void UW_Speech::Voice(Asset<Sound> clip, Ref<SceneObject> source, float delay, bool destroyAllOtherSpeechesFromThisShip,
                      bool superpriority) {
    // IsRadioSilence also answers false without a dialogue player, so the instance is tested
    // first; otherwise such a scene would count as busy.
    const bool isRadioBusy = UW_Dialogue::instance && !UW_Dialogue::IsRadioSilence();
    // A refused clip is dropped, not postponed.
    if (!instance || isRadioBusy || instance->SpeechStack.HasClip(clip)) return;

    if (superpriority) {
        instance->SpeechStack.RemoveIf([](const SpeechStackItem&) { return true; });
    } else if (destroyAllOtherSpeechesFromThisShip) {
        ClearVoiceForObject(source);
    }
    instance->SpeechStack.Add({clip, source, delay});
}

void UW_Speech::ClearVoiceForObject(Ref<SceneObject> source) {
    instance->SpeechStack.RemoveIf([&](const SpeechStackItem& item) { return item.Source == source; });
}

void UW_Speech::PlaySimpleSound(Asset<Sound> clip, float volume) {
    if (instance->_voice) instance->_voice->PlayOnce(clip, volume);
}

void UW_Speech::OnStart() {
    _voice = SetUpVoice(*this);
    CallRepeatedly(kVoicePollPeriod, kVoicePollPeriod, [this] { Update1Time(); });
}

void UW_Speech::OnDisable() {
    StopAllRoutines();
    CancelCalls();
}

void UW_Speech::Update1Time() {
    if (SpeechStack.Poll(_voice->IsPlaying())) StartRoutine(PlayStackItem(SpeechStack.Current()));
}

Routine UW_Speech::PlayStackItem(std::shared_ptr<SpeechStackItem> item) {
    // Marked before the first wait, or the next poll would start a second routine for the same
    // item.
    item->IsProcessed = true;
    if (item->DelayAfterStart > 0) co_await Seconds(item->DelayAfterStart);
    _voice->PlayOnce(item->SpeechClip);
    // With DelayStackVoice at 1, a clip of 2 seconds holds the queue for 3.
    co_await Seconds(item->SpeechClip->Length() + DelayStackVoice);
    SpeechStack.DropCurrent();
}

}  // namespace vantorra
