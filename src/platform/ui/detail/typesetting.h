#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/detail/font.h"
#include "platform/ui/text.h"

namespace vantorra::ui {

struct Letter {
    char32_t code = 0;
    Face face = Face::Regular;
    float size = 0;
    bool italic = false;
    // None takes the text's own.
    std::optional<Color> color;
    // The pen on the baseline, from the top left of the area with y upwards. Set by Typeset.
    Vec2 pen;
};

struct TextStyle {
    float size = 20;
    float shrink = 1;
    Align align = Align::TopLeft;
    bool bold = false;
    bool upper = false;
    bool wrap = true;
    bool rich = true;
    bool brackets = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextBlock {
    std::vector<Letter> letters;
    // What the capital letters cover, measured like the pens.
    Rect ink;
    // It did not fit even at its smallest.
    bool isCut = false;
};

// Reads the tags. One that is not known stays in the text.
std::vector<Letter> ReadLetters(std::string_view text, const TextStyle& style);
std::string PlainText(const std::vector<Letter>& letters);

Vec2 MeasureLetters(const std::vector<Letter>& letters, const TextStyle& style, std::optional<float> width);
TextBlock Typeset(std::vector<Letter> letters, const TextStyle& style, Vec2 area);

}  // namespace vantorra::ui
