#include "menu/widgets/ui_button.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/options/settings.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(UiButton);

void UiButton::Describe(Type<UiButton>& type) {
    DESCRIBE_FIELDS(OnClickAudio, OnPointedAudio);
}

// The sound does not hang on the button, which its own click may hide.
void UiButton::Play(const Asset<Sound>& clip) {
    const Ref<KS_AudioSys> audio = KS_AudioSys::instance;
    if (clip && audio && Settings::Instance().SoundEnabled()) audio->Play(clip, audio->Object());
}

}  // namespace vantorra
