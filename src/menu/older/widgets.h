#pragma once

#include <string>

#include "platform/base/strings.h"
#include "platform/ui/ui.h"

// Shorthands of the older screens, which are mostly showing, hiding and numbering widgets.
namespace vantorra::older {

inline void Show(Ref<SceneObject> object, bool shown) {
    object->SetActive(shown);
}
inline void Show(Ref<Component> widget, bool shown) {
    widget->Object().SetActive(shown);
}

template <class... Widgets>
void Hide(const Widgets&... widgets) {
    (Show(widgets, false), ...);
}

inline void ShowNumber(Ref<ui::Text> label, int number) {
    label->SetText(std::to_string(number));
}
inline void ShowNumber(Ref<ui::Text> label, float number) {
    label->SetText(strings::FromFloat(number));
}

}  // namespace vantorra::older
