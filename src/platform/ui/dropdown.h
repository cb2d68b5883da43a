#pragma once

#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace vantorra::ui {

// A button that shows one of several options and unfolds a list of them all.
class Dropdown : public Control {
public:
    List<std::string> options;
    Ref<Text> label;
    // Active while the list is unfolded. It gets a copy of `row`, a button with a text, for each option.
    Ref<SceneObject> list;
    Ref<Button> row;
    Action<std::string> onChanged;

    const std::string& Selection() const { return _selection; }
    void SetSelection(std::string option);

    void OnPointerClick(const PointerEvent& event) override;
    static void Describe(Type<Dropdown>& type);

private:
    void OnEnable() override;
    void Unfold();

    std::string _selection;
    List<Ref<Button>> _rows;
};

}  // namespace vantorra::ui
