#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class AudioSource;
class Sound;

// Types out the text on its object letter by letter.
class UiTypewriteEffect : public Component {
public:
    bool PlayOnStart = true;
    float letterPause = 0.03F;
    Asset<Sound> sound;

    // Starts over with what the text says now.
    void StartEffect();
    Ref<AudioSource> Audio();
    Ref<ui::Text> TextField() const;

    static void Describe(Type<UiTypewriteEffect>& type);

private:
    void OnStart() override;
    Routine TypeText();

    Ref<AudioSource> _audio;
    std::string message;
    RoutineHandle _typing;
    bool _hasRun = false;
};

}  // namespace vantorra
