#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

enum class AnimationType { NONE, ON_WINDOW_OPEN };

// Fills a row of a table through the names of the objects below it. A name that is missing raises a null-reference
// error; an object that lacks the text or image to be set is left alone.
class RowParts {
public:
    explicit RowParts(Ref<SceneObject> row) : _row(row) {}

    Ref<SceneObject> Find(std::string_view name) const;
    RowParts Below(std::string_view name) const { return RowParts(Find(name)); }

    void Show(std::string_view name, bool shown) const { Find(name)->SetActive(shown); }
    void SetText(std::string_view name, std::string text) const;
    void SetTextColor(std::string_view name, Color color) const;
    void SetSprite(std::string_view name, const ui::Sprite& sprite) const;
    // The image keeps its alpha.
    void Tint(std::string_view name, Color color) const;
    // Holds back the row's own appearance animations.
    void DelayAppearance(float seconds) const;

private:
    Ref<SceneObject> _row;
};

}  // namespace vantorra
