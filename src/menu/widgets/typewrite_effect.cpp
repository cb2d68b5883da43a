/*
 * Takes the text off the screen and puts it back one character at a time from a routine.
 * StartEffect keeps the whole text in message before it empties the field, and TypeText reads from
 * that copy.
 */
#include "menu/widgets/typewrite_effect.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(UiTypewriteEffect);

void UiTypewriteEffect::Describe(Type<UiTypewriteEffect>& type) {
    DESCRIBE_FIELDS(PlayOnStart, letterPause, sound);
    DESCRIBE_OPERATIONS(StartEffect);
}

void UiTypewriteEffect::OnStart() {
    // A StartEffect call that came before OnStart counts as the run and is not repeated.
    if (PlayOnStart && !_hasRun) StartEffect();
}

void UiTypewriteEffect::StartEffect() {
    // Two routines at once would both add letters to the same text.
    _typing.Stop();
    _hasRun = true;
    message = TextField()->GetText();
    // Nothing can be typed on an inactive object, and the text must not be lost.
    if (!Object().IsActive()) return;
    TextField()->SetText("");
    _typing = StartRoutine(TypeText());
}

Routine UiTypewriteEffect::TypeText() {
    const std::vector<std::string> characters = text::Characters(message);
    for (const std::string& character : characters) {
        TextField()->SetText(TextField()->GetText() + character);
        if (sound) Audio()->PlayOnce(sound);
        co_await Seconds(letterPause);
    }
}

Ref<AudioSource> UiTypewriteEffect::Audio() {
    // The source is looked up or added at the first sound, then kept for later letters.
    if (!_audio) _audio = Get<AudioSource>();
    if (!_audio) _audio = Object().Add<AudioSource>();
    return _audio;
}

Ref<ui::Text> UiTypewriteEffect::TextField() const {
    return Get<ui::Text>();
}

}  // namespace vantorra
