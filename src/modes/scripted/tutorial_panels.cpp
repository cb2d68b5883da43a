/*
 * Shows one tutorial panel at a time and ties the game's time scale to it.
 */
#include "modes/scripted/tutorial_panels.h"

#include "platform/scene/type.h"

namespace vantorra {
namespace {

// One second of game time takes five real seconds.
constexpr float kSlowMotion = 0.2F;

}  // namespace

REGISTER_COMPONENT(UiTurotial);

void UiTurotial::Describe(Type<UiTurotial>& type) {
    DESCRIBE_FIELDS(_tutorialPanel);
    DESCRIBE_OPERATIONS(Skip);
    DESCRIBE_PROPERTIES(_isSlowed);
}

// The index has to be within the panel list. Passing false for pause also ends the slow motion
// that an earlier panel left on.
void UiTurotial::EnableTutorial(int index, bool pause) {
    SetSlowed(pause);
    HidePanels();
    _tutorialPanel[index]->SetActive(true);
}

void UiTurotial::Skip() {
    log::Info("Click");
    HidePanels();
    SetSlowed(false);
}

// The time scale outlasts the scene.
void UiTurotial::OnDestroy() {
    if (_isSlowed) SetSlowed(false);
}

void UiTurotial::HidePanels() {
    for (const Ref<SceneObject>& panel : _tutorialPanel) {
        panel->SetActive(false);
    }
}

// The flag lets OnDestroy restore the scale only if this component has slowed it.
void UiTurotial::SetSlowed(bool isSlowed) {
    _isSlowed = isSlowed;
    time::SetScale(isSlowed ? kSlowMotion : 1);
}

}  // namespace vantorra
