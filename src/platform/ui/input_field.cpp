/*
 * Edits one line of text by keystrokes and shows the part of it around the caret. Edit either
 * moves the caret or passes the change to Insert or Erase, and both end in SetText, which stores
 * the text, refreshes the label and reports the change. Positions count decoded characters, not
 * the bytes of `_text`.
 */
#include "platform/ui/input_field.h"

#include "platform/input/feed.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/detail/font.h"
#include "platform/ui/detail/frames.h"

namespace vantorra::ui {
namespace {

constexpr char32_t kPasswordDot = U'•';
// Bounds what a paste can put into a field without a limit of its own.
constexpr int kLongestText = 512;

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::Describe(Type<InputField>& type) {
    type.Base<Control>();
    type.Field("text", &InputField::_text);
    DESCRIBE_FIELDS(label, placeholder, maxLength, password, digitsOnly, onChanged, onEndEdit, onSubmit, onCancel);
    DESCRIBE_OPERATIONS(SetText);
}

void InputField::SetText(std::string text) {
    const bool changed = text != _text;
    // The text is stored and shown before the event, so a handler that reads the field finds the
    // new text. One that sets the same text again raises nothing, which ends the recursion.
    _text = std::move(text);
    Refresh();
    if (changed) onChanged.Raise(_text);
}

int InputField::Caret() const {
    // Code may set a text shorter than `_afterCaret`; the caret then stands at the start.
    return std::max(0, text::Length(_text) - _afterCaret);
}

float InputField::CaretOffset() const {
    return _caretOffset;
}

void InputField::Edit(const input::Keystroke& stroke) {
    using input::Key;
    const int length = text::Length(_text);
    switch (stroke.key) {
        case Key::None: return Insert(stroke.text);
        case Key::V: return stroke.withControl ? Insert(input::ClipboardText()) : void();
        case Key::Backspace: return stroke.withControl ? SetText("") : Erase(Caret() - 1);
        case Key::Delete: return Erase(Caret());
        case Key::Left: _afterCaret = std::min(_afterCaret + 1, length); break;
        case Key::Right: _afterCaret = std::max(_afterCaret - 1, 0); break;
        case Key::Home: _afterCaret = length; break;
        case Key::End: _afterCaret = 0; break;
        case Key::Return:
        case Key::KeypadEnter:
            onSubmit.Raise(_text);
            // The handler may already have moved the focus, so it is checked again before it is
            // cleared.
            if (IsFocused()) ClearFocus();
            break;
        case Key::Escape:
            input::ConsumePress(Key::Escape);
            // Before the focus goes, so that a field given up can forget its text before onEndEdit reads it.
            onCancel.Raise(_text);
            if (IsFocused()) ClearFocus();
            break;
        default: return;
    }
    Refresh();
}

void InputField::Insert(std::string_view utf8) {
    std::u32string characters = text::Decode(_text);
    auto caret = static_cast<size_t>(Caret());
    for (const char32_t character : text::Decode(utf8)) {
        // Without `digitsOnly`, control characters are dropped, so a pasted line break or tab
        // cannot get into the single line.
        const bool isAllowed =
            digitsOnly ? character >= '0' && character <= '9' : character >= ' ' && character != 0x7F;
        const bool hasRoom = std::ssize(characters) < (maxLength > 0 ? maxLength : kLongestText);
        if (isAllowed && hasRoom) characters.insert(caret++, 1, character);
    }
    SetText(text::Encode(characters));
}

void InputField::Erase(int index) {
    std::u32string characters = text::Decode(_text);
    // Backspace at the start asks for -1 and Delete at the end for the length; both do nothing.
    if (index < 0 || index >= std::ssize(characters)) return;
    characters.erase(static_cast<size_t>(index), 1);
    // Set before SetText, which draws the caret. Backspace in `abcd` with the caret at 2 erases
    // index 1 and leaves 2 characters after the caret, which puts it at 1.
    _afterCaret = static_cast<int>(characters.size()) - index;
    SetText(text::Encode(characters));
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    Focus();
    _afterCaret = 0;
    Refresh();
}

void InputField::OnFocusLost() {
    onEndEdit.Raise(_text);
}

float InputField::WidthOf(std::u32string_view characters) const {
    float width = 0;
    for (const char32_t character : characters) {
        width += AdvanceOf(label->bold ? Face::Bold : Face::Regular, character) * label->size;
    }
    return width;
}

// The label gets a window of the text that has the caret in it.
void InputField::Refresh() {
    if (placeholder) placeholder->SetEnabled(_text.empty());
    if (!label) return;
    std::u32string characters = text::Decode(_text);
    if (password) characters.assign(characters.size(), kPasswordDot);

    const float room = FrameOf(label->Object()).rect.width;
    std::u32string_view shown = characters;
    auto caret = static_cast<size_t>(Caret());
    // Drops characters from the front until those before the caret fit, then from the back. With
    // room for 5 equal characters, `abcdefgh` with the caret at 7 becomes `cdefgh` and then
    // `cdefg`, with the caret at 5.
    for (; caret > 0 && WidthOf(shown.substr(0, caret)) > room; --caret) {
        shown.remove_prefix(1);
    }
    while (!shown.empty() && WidthOf(shown) > room) {
        shown.remove_suffix(1);
    }
    _caretOffset = WidthOf(shown.substr(0, caret));
    label->SetText(text::Encode(shown));
}

}  // namespace vantorra::ui
