#pragma once

#include <optional>

#include "platform/ui/element.h"

namespace vantorra::ui {
class Painter;

// What an object shows in its rectangle: an Image or a Text. A disabled one shows nothing.
class Graphic : public Element {
public:
    Color color;

    virtual void Paint(Painter& painter, const Rect& rect) const = 0;
    // The size of its content, in the given width if there is one.
    virtual Vec2 Measure(std::optional<float> width) const = 0;
    virtual bool StopsPointer() const { return false; }
    virtual bool IsBlank() const { return false; }

    Role GetRole() const override { return Role::Graphic; }
    static void Describe(Type<Graphic>& type);
};

}  // namespace vantorra::ui
