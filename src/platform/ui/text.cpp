/*
 * Shows a text or a translated term, and keeps the costly results in a cache. Measure and Typeset
 * both go through Refreshed, which starts a new cache when the shown text or the style differs.
 * Within one cache, the last measured width and the last area are remembered, so repeated calls
 * with the same size cost little.
 */
#include "platform/ui/text.h"

#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/detail/painter.h"
#include "platform/ui/detail/typesetting.h"

namespace vantorra::ui {

// Reading and setting a text is dear, and is only done again when something that it depends on has changed.
struct Text::Cache {
    std::string text;
    TextStyle style;
    std::vector<Letter> letters;
    Vec2 naturalSize;
    // Negative, as no real width is, so that the first Measure with a narrower width does its
    // work. `area` starts the same way.
    float measuredWidth = -1;
    Vec2 measuredSize;
    Vec2 area{-1, -1};
    TextBlock block;
};

REGISTER_COMPONENT(Text);

void Text::Describe(Type<Text>& type) {
    type.Field("text", &Text::_text);
    type.Field("term", &Text::_term);
    type.Base<Graphic>();
    DESCRIBE_FIELDS(size, shrink, align, bold, upper, wrap, shadow, plate, rich, brackets, mayBeCut);
    DESCRIBE_OPERATIONS(SetText, SetTerm);
    DESCRIBE_PROPERTIES(GetText);
}

std::string Text::GetText() const {
    return _term.key.empty() ? _text : text::Translate(_term.key);
}

void Text::SetText(std::string text) {
    _text = std::move(text);
    // GetText prefers a term whenever there is one, so a key left here would hide the new text.
    _term.key.clear();
}

void Text::SetTerm(std::string term) {
    _term.key = std::move(term);
    _text.clear();
    // An unknown term is reported now, not only once something is drawn.
    text::Translate(_term.key);
}

Text::Cache& Text::Refreshed() const {
    const TextStyle style{size, shrink, align, bold, upper, wrap, rich, brackets};
    std::string shown = GetText();
    // The text is compared after translation, so a change of language counts too. Colour, shadow
    // and plate are not part of the style and leave the cache as it is.
    if (_cache == nullptr || _cache->text != shown || _cache->style != style) {
        _cache = std::make_shared<Cache>();
        _cache->letters = ReadLetters(shown, style);
        _cache->naturalSize = MeasureLetters(_cache->letters, style, {});
        _cache->text = std::move(shown);
        _cache->style = style;
    }
    return *_cache;
}

std::string Text::Plain() const {
    return PlainText(Refreshed().letters);
}

const TextBlock& Text::Typeset(Vec2 area) const {
    Cache& cache = Refreshed();
    // The block is overwritten when another area is asked for, so a returned reference shows the
    // latest one.
    if (cache.area != area) cache.block = ui::Typeset(cache.letters, cache.style, area);
    cache.area = area;
    return cache.block;
}

Vec2 Text::Measure(std::optional<float> width) const {
    Cache& cache = Refreshed();
    // A natural width of 200 fits into 300 without wrapping, so the natural size is the answer.
    if (!width || *width >= cache.naturalSize.x) return cache.naturalSize;
    if (cache.measuredWidth != *width) cache.measuredSize = MeasureLetters(cache.letters, cache.style, width);
    cache.measuredWidth = *width;
    return cache.measuredSize;
}

void Text::Paint(Painter& painter, const Rect& rect) const {
    if (color.a <= 0) return;
    const TextBlock& block = Typeset(rect.Size());
    const Vec2 topLeft(rect.x, rect.Max().y);
    // The plate goes first, so that the letters lie on top of it.
    if (plate) painter.Plate(block, topLeft, 1);
    painter.Letters(block, topLeft, color, shadow);
}

}  // namespace vantorra::ui
