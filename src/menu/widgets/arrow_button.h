#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Button;
class Text;
}  // namespace ui

struct ArrowButtonContent {
    std::string Name;
    // `Name` is shown when this is empty.
    std::string DisplayName;

    bool operator==(const ArrowButtonContent&) const = default;
    static void Describe(Type<ArrowButtonContent>& type);
};

// Picks one of a list of entries with a left and a right button, wrapping round at the ends.
class ArrowButton : public Component {
public:
    bool _selectOnStart = true;
    List<ArrowButtonContent> Content;
    Ref<ui::Button> _leftButton;
    Ref<ui::Button> _rightButton;
    Ref<ui::Text> _contentNameText;
    std::function<void(const ArrowButtonContent&)> OnContenChanged;

    // An empty entry until one has been selected.
    const ArrowButtonContent& CurrentContent() const { return _currentContent; }
    const ArrowButtonContent& GetSelectedContent() const { return _currentContent; }
    void SetCurrentContent(ArrowButtonContent entry);

    void SelectFirst() { SelectIndex(0); }
    void SelectLast() { SelectIndex(Content.Count() - 1); }
    // An entry that is not in the list is shown all the same.
    void SelectContent(ArrowButtonContent entry);
    // Never the last of several.
    void SelectRandom();
    void PrevContent();
    void NextContent();
    void OnClickPrev() { PrevContent(); }
    void OnClickNext() { NextContent(); }

    static void Describe(Type<ArrowButton>& type);

private:
    void OnStart() override;
    void SelectIndex(int index);

    ArrowButtonContent _currentContent;
    int _currentContentIndex = 0;
};

}  // namespace vantorra
