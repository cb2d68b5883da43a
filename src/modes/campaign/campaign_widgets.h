/*
 * Declares two display widgets whose looks are set from outside through their Switch and Set
 * methods.
 */
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
namespace ui {
class Image;
}
class Animator;

// One mission slot of the campaign window.
class MissionItemUI : public Component {
public:
    Ref<ui::Image> enabledImage;
    Ref<ui::Image> misionIcon;
    Ref<ui::Image> selectedImage;
    Color enabledColor;
    Color disabledColor;

    void SwitchState(bool enabled, bool select);
    void SetIcon(ui::Sprite icon);

    static void Describe(Type<MissionItemUI>& type);

private:
    void OnCreate() override;

    // Looked up on the widget's own object in OnCreate and null before that, so SwitchState has to
    // test it.
    Ref<Animator> animator;
};

// One chapter marker of the campaign window.
class ChapterSliderItem : public Component {
public:
    Ref<ui::Image> enabledIcon;
    Ref<ui::Image> lockIcon;
    Color enabledColor;
    Color disabledColor;
    // Used for a selected chapter whether it is open or not.
    Color selectedColor;

    void SwitchActive(bool isOpen, bool selected);

    static void Describe(Type<ChapterSliderItem>& type);
};

}  // namespace vantorra
