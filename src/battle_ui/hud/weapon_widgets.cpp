/*
 * Drives three small weapon displays. The reload widget tints its parts from the colours they had
 * at start, the highlighter forwards a flag to its animator when that flag changes, and the
 * missile frame follows whether a camera is currently set.
 */
#include "battle_ui/hud/weapon_widgets.h"

#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

constexpr float kReloadingAlpha = 0.3F;

}  // namespace

REGISTER_COMPONENT(UiReloadingWidget);
REGISTER_COMPONENT(HighlighterUi);
REGISTER_COMPONENT(UiPlayerTVMissileController);

void UiReloadingWidget::Describe(Type<UiReloadingWidget>& type) {
    DESCRIBE_FIELDS(ReloadingTextTitle, ReloadingImageFilled);
    DESCRIBE_PROPERTIES(ReloadProcent);
}

void UiReloadingWidget::OnStart() {
    // These colours are the base for every later tint, so a colour set on the parts afterwards is
    // lost at the next refresh.
    if (ReloadingImageFilled) ReloadingImageDefaultColor = ReloadingImageFilled->color;
    if (ReloadingTextTitle) ReloadingTextDefaultColor = ReloadingTextTitle->color;
}

void UiReloadingWidget::Input(std::string text, float procent, bool empty) {
    ReloadingTextTitle->SetText(std::move(text));
    SetReloadProcent(procent);
    _isEmpty = empty;
}

void UiReloadingWidget::SetReloadProcent(float procent) {
    _reloadProcent = procent;
    if (!ReloadingImageFilled) return;
    ReloadingImageFilled->fill = procent;
    // At 0.4 the image is 40 percent filled and both parts drop to alpha 0.3; from 1 on they
    // regain full colour. Without an image neither tint is applied.
    if (procent < 1) {
        ReloadingImageFilled->color = ReloadingImageDefaultColor.WithAlpha(kReloadingAlpha);
        ReloadingTextTitle->color = ReloadingTextDefaultColor.WithAlpha(kReloadingAlpha);
    } else {
        ReloadingImageFilled->color = ReloadingImageDefaultColor;
        ReloadingTextTitle->color = _isEmpty ? colors::kRed : ReloadingTextDefaultColor;
    }
}

void HighlighterUi::Describe(Type<HighlighterUi>& type) {
    DESCRIBE_FIELDS(_stateAsDefault, _animator);
    DESCRIBE_PROPERTIES(State);
}

void HighlighterUi::OnStart() {
    // SetState alone would skip the animator for a default of false, because _state already starts
    // as false.
    SetHighLight(_stateAsDefault);
    SetState(_stateAsDefault);
}

void HighlighterUi::SetState(bool state) {
    if (std::exchange(_state, state) != state) SetHighLight(state);
}

void HighlighterUi::SetHighLight(bool state) {
    if (_animator) _animator->SetFlag("Highlight", state);
}

void UiPlayerTVMissileController::Describe(Type<UiPlayerTVMissileController>& type) {
    DESCRIBE_FIELDS(TVMissileRoot);
}

void UiPlayerTVMissileController::SetCurrentCamera(Ref<WeapBulletTVCamera> camera) {
    _currentTVCamera = camera;
}

void UiPlayerTVMissileController::OnFrame() {
    // Checked each frame, so the frame disappears as soon as the camera reference is empty.
    TVMissileRoot->SetActive(bool(_currentTVCamera));
}

}  // namespace vantorra
