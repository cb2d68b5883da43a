#pragma once

#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace vantorra::input {
struct Keystroke;
}

namespace vantorra::ui {

// One line of text that the player edits. A click or Focus() starts the editing; Return, Escape or a click elsewhere
// ends it.
class InputField : public Control {
public:
    // Shows what was typed, or as much of it as fits.
    Ref<Text> label;
    // Shown while the field is empty.
    Ref<Text> placeholder;
    // 0 for no limit.
    int maxLength = 0;
    bool password = false;
    bool digitsOnly = false;
    Action<std::string> onChanged;
    Action<std::string> onEndEdit;
    // Raised by Return, before onEndEdit.
    Action<std::string> onSubmit;
    // Raised by Escape, before onEndEdit.
    Action<std::string> onCancel;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // Called by the toolkit while the field has the focus.
    void Edit(const input::Keystroke& stroke);
    // The caret's distance from the label's left edge.
    float CaretOffset() const;

    bool SinksWhenPressed() const override { return false; }
    void OnPointerClick(const PointerEvent& event) override;
    static void Describe(Type<InputField>& type);

private:
    void OnEnable() override { Refresh(); }
    void OnFocusLost() override;
    void Insert(std::string_view utf8);
    void Erase(int index);
    void Refresh();
    int Caret() const;
    float WidthOf(std::u32string_view characters) const;

    std::string _text;
    // Counted from the end, so that the caret stays there when code sets the text.
    int _afterCaret = 0;
    float _caretOffset = 0;
};

}  // namespace vantorra::ui
