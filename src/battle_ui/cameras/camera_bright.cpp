/*
 * Fades two full-screen pictures and draws a loading bar. KS_SetBright gives the bright picture a
 * start, a goal and a speed, OnPhysicsStep moves both alphas, and OnGui paints the bright picture
 * first, then the damage picture, then the bar. The bright alpha eases towards its goal, while the
 * damage alpha falls at a constant rate.
 */
#include "battle_ui/cameras/camera_bright.h"

#include "battle_ui/overlay/ks_gui.h"
#include "core/helpers/gui_helper.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr float kClearEnough = 0.3F;
constexpr float kDamageFadeRate = 5;
// The fade only ever approaches 0, and covering the screen costs as much when it cannot be seen.
constexpr float kInvisible = 0.01F;

constexpr float kLoadingAspect = 20;
constexpr Color kBarColor{0.2F, 0.5F, 1, 0.15F};
constexpr int kBarDrop = 20;
constexpr float kBarHeight = 10;

void CoverScreen(const Asset<Texture>& picture, float alpha) {
    if (!picture || alpha < kInvisible) return;
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    gui::SetColor(gui::GetColor().WithAlpha(alpha));
    gui::DrawSprite(screen, picture);
}

}  // namespace

REGISTER_COMPONENT(CameraBright);

void CameraBright::Describe(Type<CameraBright>& type) {
    DESCRIBE_FIELDS(_brightTexture, _damageTexture, _loading, _loadingPrecent);
    DESCRIBE_OPERATIONS(KS_SetBright, KS_SetDamage, KS_SetDamageMin);
    DESCRIBE_PROPERTIES(_brightAlpha, _damageAlpha, IsBridgeDone);
}

void CameraBright::KS_SetBright(float values, float dest, float speed, bool loading) {
    _brightAlpha = values;
    _brightAlphaDest = dest;
    _brightAlphaSpeed = speed;
    _loadingProc = loading;
}

bool CameraBright::IsBridgeDone() const {
    return _brightAlpha < kClearEnough;
}

void CameraBright::OnPhysicsStep() {
    const float step = time::Delta();
    // The smoothing time is counted in steps, so a higher speed value means a slower fade: 150
    // with a step of 0.02 s gives 3 s.
    _brightAlpha = math::SmoothDamp(_brightAlpha, _brightAlphaDest, _brightAlphaRef, step * _brightAlphaSpeed, step);
    // The last step may end a little under the minimum. CoverScreen skips alphas below 0.01,
    // negative ones included.
    if (_damageAlpha > _damageAlphaMin) _damageAlpha -= step * kDamageFadeRate;
}

void CameraBright::OnGui() {
    CoverScreen(_brightTexture, _brightAlpha);
    CoverScreen(_damageTexture, _damageAlpha);
    if (_loadingProc) DrawLoading();
}

void CameraBright::DrawLoading() const {
    // The picture fades along with the bright alpha, while the bar keeps the fixed alpha of
    // kBarColor.
    KS_GUI::instance->SetCustomColor(1, 1, 1, _brightAlpha);
    KS_GUI::instance->DrawElement(_loading, Screen::Width() / 2, Screen::Height() / 2, kLoadingAspect);
    // _loadingPrecent acts as a share of the width: 0.5 on a screen 1920 wide gives a bar of 960.
    GUIHelper::DrawRect({0, static_cast<float>(Screen::Height() / 2 + kBarDrop),
                         static_cast<float>(Screen::Width()) * _loadingPrecent, kBarHeight},
                        kBarColor);
}

}  // namespace vantorra
