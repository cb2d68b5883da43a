#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Fades the whole picture to black or back. The first call in a scene makes the object that does it.
class ScreenFade : public Component {
public:
    // To black, and from black. `speed` is the change of opacity in a second.
    static void FadeIn(float speed) { Begin(true, speed); }
    static void FadeOut(float speed) { Begin(false, speed); }

    static void Describe(Type<ScreenFade>& type);

private:
    static void Begin(bool toBlack, float speed);
    void OnGui() override;
    void Advance();

    static inline float _fadeSpeed = 1.5F;
    static inline Ref<ScreenFade> _instance;

    bool _fadeIn = false;
    bool _fadeOut = false;
    float _alpha = 1;
};

}  // namespace vantorra
