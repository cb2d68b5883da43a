/*
 * Queues spoken lines and plays them one at a time with their text on the dialogue panel.
 * Dialogue() and Voice() add to SpeechStack, a repeating poll starts the next line as a routine,
 * and ResetCurrentVoice() drops it at the end. The static calls work through `instance`.
 */
#include "modes/dialogue/dialogue.h"

#include "modes/dialogue/dialogue_panel.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra {

REGISTER_COMPONENT(UW_Dialogue);

void UW_Dialogue::Describe(Type<UW_Dialogue>& type) {
    DESCRIBE_FIELDS(DelayStackVoice);
    DESCRIBE_OPERATIONS(TrySkipDialog);
}

void UW_Dialogue::Dialogue(const std::string& id, bool showBlackSide) {
    if (!instance) return;
    const DialogueBaseStack* entry = UOW_MissionDialogueBase::instance->FindLine(id);
    if (entry == nullptr) {
        log::Error("Can not dound: " + id);
        return;
    }

    // A copy, so the translation and the hero filled in below leave the stored entry unchanged.
    DialogueStackItem line = entry->Reference;
    line.ID = id;
    line.DescriptionID = text::Translate(line.DescriptionID);
    line.BlackSide = showBlackSide;
    if (const DialogueHero* hero = UOW_MissionDialogueBase::GetHero(entry->HeroID)) line.DialogueHero = *hero;
    instance->SpeechStack.Add(std::move(line));
}

void UW_Dialogue::Voice(Asset<Sound> clip, Ref<SceneObject> /*source*/, float delay) {
    // A clip that is already queued is not added a second time.
    if (!instance || (clip && instance->SpeechStack.HasClip(clip))) return;
    instance->SpeechStack.Add({.SpeechClip = clip, .DelayAfterStart = delay});
}

bool UW_Dialogue::HaveInStack(const std::string& id) {
    return instance && instance->SpeechStack.Has([&](const DialogueStackItem& line) { return line.ID == id; });
}

bool UW_Dialogue::IsRadioSilence() {
    // Without an instance this is false, the same as when lines are waiting.
    return instance && instance->SpeechStack.Items().empty();
}

void UW_Dialogue::PlaySimpleSound(Asset<Sound> clip, float volume) {
    if (instance->_voice) instance->_voice->PlayOnce(clip, volume);
}

void UW_Dialogue::OnStart() {
    _voice = SetUpVoice(*this);
    CallRepeatedly(kVoicePollPeriod, kVoicePollPeriod, [this] { Update1Time(); });
}

void UW_Dialogue::OnDisable() {
    StopAllRoutines();
    CancelCalls();
}

void UW_Dialogue::Update1Time() {
    if (SpeechStack.Poll(_voice->IsPlaying())) StartRoutine(PlayStackItem(SpeechStack.Current()));
}

Routine UW_Dialogue::PlayStackItem(std::shared_ptr<DialogueStackItem> item) {
    // Marked before the first wait, so polls during the delay already see it. The shared pointer
    // keeps the line alive across the waits.
    item->IsProcessed = true;
    if (item->DelayAfterStart > 0) co_await Seconds(item->DelayAfterStart);

    _voice->clip = item->SpeechClip;
    _voice->Play();
    const std::string author = text::Translate(item->DialogueHero.DisplayNameID);
    UiDialogueBehaiour::instance->ShowDialog(item->DescriptionID, author, item->DialogueHero.Icon, item->BlackSide);

    // A clip of 3 seconds with a delay of 0.5 and a minimum of 5 stays for 5 seconds.
    const float end =
        time::Now() + std::max(item->SpeechClip->Length() + DelayStackVoice, item->MinimumMessageShowTime);
    // Reading Skipping also clears it, so one request ends one line.
    while (time::Now() < end && !std::exchange(Skipping, false))
        co_await NextFrame();

    UiDialogueBehaiour::instance->StopDialog();
    ResetCurrentVoice();
}

void UW_Dialogue::ResetCurrentVoice() {
    const std::shared_ptr<DialogueStackItem> line = SpeechStack.Current();
    // The voice is stopped just when it still holds this line's clip; the line is dropped either
    // way.
    if (line && _voice && _voice->clip == line->SpeechClip) {
        _voice->Stop();
        _voice->clip = nullptr;
    }
    SpeechStack.DropCurrent();
}

}  // namespace vantorra
