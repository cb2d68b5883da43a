/*
 * Shows the current selection in a label and rebuilds a list of buttons whenever a click unfolds
 * it. A click on a row folds the list and goes through SetSelection, which raises onChanged.
 */
#include "platform/ui/dropdown.h"

#include "platform/scene/type.h"

namespace vantorra::ui {

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Control>();
    type.Field("selection", &Dropdown::_selection);
    DESCRIBE_FIELDS(options, label, list, row, onChanged);
}

void Dropdown::OnEnable() {
    // The default is set directly, so enabling raises no event.
    if (_selection.empty() && !options.empty()) _selection = options.front();
    label->SetText(_selection);
    list->SetActive(false);
}

void Dropdown::SetSelection(std::string option) {
    label->SetText(option);
    // The new value is stored before the event, so handlers already see it in Selection().
    // Choosing the same option again raises nothing.
    if (std::exchange(_selection, option) != option) onChanged.Raise(option);
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
    list->SetActive(!list->IsActiveSelf());
    if (list->IsActiveSelf()) Unfold();
}

void Dropdown::Unfold() {
    for (const Ref<Button>& old : std::exchange(_rows, {})) {
        DestroyAtOnce(old->Object());
    }
    for (const std::string& option : options) {
        const Ref<Button> copy = Instantiate(row, list);
        copy->Object().SetActive(true);
        copy->Object().GetInChildren<Text>()->SetText(option);
        // Holds its own copy of the option, so later changes to `options` do not alter this row.
        copy->onClick.Add(this, [this, option] {
            list->SetActive(false);
            SetSelection(option);
        });
        _rows.Add(copy);
    }
}

}  // namespace vantorra::ui
