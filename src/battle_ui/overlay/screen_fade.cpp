/*
 * Covers the screen with black whose opacity moves towards its goal during the GUI pass. One
 * shared object does the work, and a new request restarts it from the far end, whatever the
 * opacity was.
 */
#include "battle_ui/overlay/screen_fade.h"

#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr float kCloseEnough = 0.01F;
constexpr int kFrontDepth = -1000;

}  // namespace

REGISTER_COMPONENT(ScreenFade);

void ScreenFade::Describe(Type<ScreenFade>& type) {
    DESCRIBE_PROPERTIES(_alpha);
}

void ScreenFade::Begin(bool toBlack, float speed) {
    _fadeSpeed = speed;
    if (!_instance) _instance = CreateObject("Fader")->Add<ScreenFade>();
    _instance->_fadeIn = toBlack;
    _instance->_fadeOut = !toBlack;
    _instance->_alpha = toBlack ? 0 : 1;
}

void ScreenFade::Advance() {
    const float goal = _fadeIn ? 1 : 0;
    _alpha = math::MoveTowards(_alpha, goal, _fadeSpeed * time::Delta());
    // Within 0.01 the opacity snaps to its goal and the fade ends. After a fade to black it stays
    // at 1, so OnGui goes on drawing black until FadeOut is called.
    if (std::abs(goal - _alpha) > kCloseEnough) return;
    _alpha = goal;
    _fadeIn = false;
    _fadeOut = false;
}

void ScreenFade::OnGui() {
    if (_fadeIn || _fadeOut) Advance();
    if (_alpha <= 0) return;
    gui::SetColor(colors::kBlack.WithAlpha(_alpha));
    gui::SetDepth(kFrontDepth);
    gui::FillRect({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

}  // namespace vantorra
