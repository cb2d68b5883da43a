#pragma once

#include <memory>

#include "platform/text/term.h"
#include "platform/ui/graphic.h"

namespace vantorra::ui {
struct TextBlock;

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
DESCRIBE_ENUM(Align, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// Shows a term in the current language, or whatever code sets. It wraps, then shrinks, and at last ends in an ellipsis
// rather than leave its rectangle. Tags: <color=NAME or #hex>, <size=N>, <b>, <i> and <icon=SYMBOL>.
class Text : public Graphic {
public:
    float size = 20;
    // The share of `size` that it may shrink to.
    float shrink = 0.6F;
    Align align = Align::Left;
    bool bold = false;
    bool upper = false;
    bool wrap = true;
    // A dark edge, for text that lies straight over the scene.
    bool shadow = false;
    // A dark plate that hugs the letters.
    bool plate = false;
    // Turn this off for what other players wrote.
    bool rich = true;
    // The older screens' colour tags: "[ff0000]red[-]".
    bool brackets = false;
    // An ellipsis is no fault here, as with a name that a player chose.
    bool mayBeCut = false;

    std::string GetText() const;
    // Replaces the term, if there was one.
    void SetText(std::string text);
    const std::string& GetTerm() const { return _term.key; }
    void SetTerm(std::string term);

    // What the player reads: without tags and symbols, on one line.
    std::string Plain() const;
    // The letters as they are set in a rectangle of that size.
    const TextBlock& Typeset(Vec2 area) const;

    void Paint(Painter& painter, const Rect& rect) const override;
    Vec2 Measure(std::optional<float> width) const override;
    static void Describe(Type<Text>& type);

private:
    struct Cache;

    Cache& Refreshed() const;

    std::string _text;
    text::Term _term;
    mutable std::shared_ptr<Cache> _cache;
};

}  // namespace vantorra::ui
