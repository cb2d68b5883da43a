/*
 * Paints mission slots and chapter markers from the flags the caller passes in; neither widget
 * looks up campaign data, so the caller must call again after a change.
 */
#include "modes/campaign/campaign_widgets.h"

#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace vantorra {

REGISTER_COMPONENT(MissionItemUI);
REGISTER_COMPONENT(ChapterSliderItem);

void MissionItemUI::Describe(Type<MissionItemUI>& type) {
    DESCRIBE_FIELDS(enabledImage, misionIcon, selectedImage, enabledColor, disabledColor);
}

void MissionItemUI::OnCreate() {
    animator = Get<Animator>();
}

void MissionItemUI::SwitchState(bool enabled, bool select) {
    // The tint depends on `enabled` alone, so a disabled slot can still be shown as selected.
    enabledImage->color = enabled ? enabledColor : disabledColor;
    // A slot of a window that has never been shown has not been created yet.
    if (animator) animator->SetFlag("select", select);
    selectedImage->Object().SetActive(select);
}

void MissionItemUI::SetIcon(ui::Sprite icon) {
    misionIcon->sprite = std::move(icon);
}

void ChapterSliderItem::Describe(Type<ChapterSliderItem>& type) {
    DESCRIBE_FIELDS(enabledIcon, lockIcon, enabledColor, disabledColor, selectedColor);
}

void ChapterSliderItem::SwitchActive(bool isOpen, bool selected) {
    // Selection outranks the lock: a selected chapter that is not open gets the selected colour
    // and still shows its lock.
    enabledIcon->color = selected ? selectedColor : (isOpen ? enabledColor : disabledColor);
    lockIcon->Object().SetActive(!isOpen);
}

}  // namespace vantorra
