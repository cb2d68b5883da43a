#pragma once

#include "platform/ui/pointer.h"

namespace vantorra {
class Sound;

// The hover and click sounds of a control.
class UiButton : public Component, public ui::PointerListener {
public:
    Asset<Sound> OnClickAudio;
    Asset<Sound> OnPointedAudio;

    void OnPointerEnter(const ui::PointerEvent& /*event*/) override { Play(OnPointedAudio); }
    void OnPointerClick(const ui::PointerEvent& /*event*/ = {}) override { Play(OnClickAudio); }

    static void Describe(Type<UiButton>& type);

private:
    void Play(const Asset<Sound>& clip);
};

}  // namespace vantorra
