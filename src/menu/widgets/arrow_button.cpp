/*
 * Steps through a list of entries, shows the current one and reports it to a listener. The first,
 * last, random, previous and next choices go through SelectIndex, which stores the index and then
 * calls SetCurrentContent.
 */
#include "menu/widgets/arrow_button.h"

#include "core/helpers/actions_util.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(ArrowButton);

void ArrowButtonContent::Describe(Type<ArrowButtonContent>& type) {
    DESCRIBE_FIELDS(Name, DisplayName);
}

void ArrowButton::Describe(Type<ArrowButton>& type) {
    DESCRIBE_FIELDS(_selectOnStart, Content, _leftButton, _rightButton, _contentNameText);
    DESCRIBE_OPERATIONS(OnClickPrev, OnClickNext, SelectFirst, SelectLast, SelectRandom);
}

void ArrowButton::OnStart() {
    if (_selectOnStart && !Content.empty()) SelectFirst();
}

// The entry is stored before the callback runs, so a listener that reads CurrentContent already
// gets the new one.
void ArrowButton::SetCurrentContent(ArrowButtonContent entry) {
    _currentContent = entry;
    _contentNameText->SetText(entry.DisplayName.empty() ? entry.Name : entry.DisplayName);
    ActionsUtil::TryCall(OnContenChanged, entry);
}

void ArrowButton::SelectIndex(int index) {
    const ArrowButtonContent entry = Content[index];
    _currentContentIndex = index;
    SetCurrentContent(entry);
}

void ArrowButton::SelectContent(ArrowButtonContent entry) {
    // An unlisted entry leaves the index alone: shown at index 2, it is followed by entry 3 on the
    // next step.
    if (const int index = Content.IndexOf(entry); index >= 0) _currentContentIndex = index;
    SetCurrentContent(std::move(entry));
}

void ArrowButton::SelectRandom() {
    SelectIndex(Random().Range(0, Content.Count() - 1));
}

// With four entries, stepping back from 0 gives 3. The list must not be empty.
void ArrowButton::PrevContent() {
    SelectIndex(Content.HasIndex(_currentContentIndex - 1) ? _currentContentIndex - 1 : Content.Count() - 1);
}

void ArrowButton::NextContent() {
    SelectIndex(Content.HasIndex(_currentContentIndex + 1) ? _currentContentIndex + 1 : 0);
}

}  // namespace vantorra
