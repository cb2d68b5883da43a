/*
 * Breaks letters into lines, shrinks them until they fit the area, cuts what still does not fit
 * and gives each remaining letter its pen position. Typeset runs these steps in that order, and
 * MeasureLetters uses the line breaking alone. Lines hold index ranges into the letter list, so a
 * step that changes the list must keep the ranges in line with it.
 */
#include "platform/ui/detail/typesetting.h"

#include "platform/ui/detail/affine.h"

namespace vantorra::ui {
namespace {

// As shares of the text's size.
constexpr float kLinePitch = 1.22F;
constexpr float kCapHeight = 0.66F;
// The first and last line may stick out of the area by this much, since their outer edges hold no ink.
constexpr float kHeightSlack = 0.25F;
constexpr float kShrinkStep = 0.05F;
constexpr float kWidthSlack = 0.1F;
constexpr char32_t kEllipsis = U'…';

struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    float size = 0;
};

struct Lines {
    std::vector<Line> all;
    Vec2 extent;
    bool splitsWord = false;
};

float WidthOf(const Letter& letter) {
    return AdvanceOf(letter.face, letter.code) * letter.size;
}

Line MakeLine(const std::vector<Letter>& letters, size_t begin, size_t end, float emptySize) {
    // An empty line has no letter to take its height from, so the caller gives one. Otherwise the
    // largest letter decides.
    Line line{begin, end, 0, begin == end ? emptySize : 0};
    for (size_t index = begin; index < end; ++index) {
        line.width += WidthOf(letters[index]);
        line.size = std::max(line.size, letters[index].size);
    }
    return line;
}

// The end of the longest run from `begin` that fits, which is at least one letter.
size_t EndOfFit(const std::vector<Letter>& letters, size_t begin, float width) {
    size_t end = begin;
    for (float used = 0; end < letters.size() && letters[end].code != '\n'; ++end) {
        used += WidthOf(letters[end]);
        if (used > width + kWidthSlack && end > begin) break;
    }
    return end;
}

bool IsBreak(const Letter& letter) {
    return letter.code == ' ' || letter.code == '\n';
}

Lines BreakLines(const std::vector<Letter>& letters, float width, float emptySize) {
    Lines lines;
    for (size_t begin = 0; begin < letters.size();) {
        const size_t fitEnd = EndOfFit(letters, begin, width);
        size_t end = fitEnd;
        // Steps back from the fit to the last space or newline. With letters 10 wide and a width
        // of 50, "one two" fits up to the "t", and the line ends before the space.
        while (end > begin && end < letters.size() && !IsBreak(letters[end])) {
            --end;
        }
        const bool splitsWord = end == begin && fitEnd > begin;
        if (splitsWord) end = fitEnd;
        const Line& line = lines.all.emplace_back(MakeLine(letters, begin, end, emptySize));
        lines.extent = {std::max(lines.extent.x, line.width), lines.extent.y + line.size * kLinePitch};
        lines.splitsWord = lines.splitsWord || splitsWord;
        // Skips the space or newline the line ended at, so it adds no width. A split word has none
        // to skip. "a", two newlines and "b" make three lines, the middle one empty.
        begin = splitsWord ? end : end + 1;
    }
    return lines;
}

bool FitsIn(const Lines& lines, Vec2 area, float size) {
    return lines.extent.x <= area.x + kWidthSlack && lines.extent.y <= area.y + size * kHeightSlack;
}

void EndInEllipsis(std::vector<Letter>& letters, Line& line, float width) {
    if (line.end == line.begin) return;
    Letter dots = letters[line.end - 1];
    dots.code = kEllipsis;
    if (dots.face == Face::Symbols) dots.face = Face::Regular;
    // The min keeps the line from growing into letters of the lines dropped after it. EndOfFit
    // takes at least one letter, so the dots never stand alone.
    line.end = std::min(line.end, EndOfFit(letters, line.begin, width - WidthOf(dots)));
    // Discards everything behind the line, so this must be the last line left.
    letters.resize(line.end);
    letters.push_back(dots);
    line = MakeLine(letters, line.begin, letters.size(), dots.size);
}

// Drops the lines that do not fit, but never the first.
void Cut(std::vector<Letter>& letters, Lines& lines, Vec2 area, float size) {
    const auto isTooWide = [&](const Line& line) { return line.width > area.x + kWidthSlack; };
    const size_t lineCount = lines.all.size();
    // The last line may be too wide, since the ellipsis shortens it. If the second of three is too
    // wide, the third is dropped to make it the last.
    while (lines.all.size() > 1 && (lines.extent.y > area.y + size * kHeightSlack ||
                                    std::any_of(lines.all.begin(), lines.all.end() - 1, isTooWide))) {
        lines.extent.y -= lines.all.back().size * kLinePitch;
        lines.all.pop_back();
    }
    if (lines.all.size() < lineCount || isTooWide(lines.all.back())) EndInEllipsis(letters, lines.all.back(), area.x);
}

void PlaceLines(TextBlock& block, const std::vector<Letter>& letters, const Lines& lines, Align align, Vec2 area) {
    // Reads the alignment as a cell in a grid of three columns: value 5 gives column 2 and row 1,
    // so shares of 1 and 0.5.
    const Vec2 share = Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) / 2.0F;
    float top = -(area.y - lines.extent.y) * share.y;
    Vec2 least(INFINITY);
    Vec2 most(-INFINITY);
    for (const Line& line : lines.all) {
        // Centres the capitals in the line's height. At size 20 the line is 24.4 tall and the
        // capitals 13.2, which leaves 5.6 above them and puts the baseline 18.8 below the top.
        Vec2 pen((area.x - line.width) * share.x, top - line.size * (kLinePitch + kCapHeight) / 2);
        least = glm::min(least, pen);
        most = glm::max(most, pen + Vec2(line.width, line.size * kCapHeight));
        for (size_t index = line.begin; index < line.end; ++index) {
            block.letters.emplace_back(letters[index]).pen = pen;
            pen.x += WidthOf(letters[index]);
        }
        top -= line.size * kLinePitch;
    }
    block.ink = RectAt(least, most - least);
}

}  // namespace

Vec2 MeasureLetters(const std::vector<Letter>& letters, const TextStyle& style, std::optional<float> width) {
    return BreakLines(letters, style.wrap ? width.value_or(INFINITY) : INFINITY, style.size).extent;
}

TextBlock Typeset(std::vector<Letter> letters, const TextStyle& style, Vec2 area) {
    TextBlock block;
    // PlaceLines needs at least one line, or its bounds would stay infinite.
    if (letters.empty()) return block;

    const float wrapWidth = style.wrap ? area.x : INFINITY;
    float scale = 1;
    Lines lines = BreakLines(letters, wrapWidth, style.size);
    while ((lines.splitsWord || !FitsIn(lines, area, style.size * scale)) &&
           scale - kShrinkStep > std::max(style.shrink, kShrinkStep) - kShrinkStep / 2) {
        for (Letter& letter : letters) {
            // Goes from one scale to the next, so letters sized by tags keep their proportion to
            // the others.
            letter.size *= (scale - kShrinkStep) / scale;
        }
        scale -= kShrinkStep;
        lines = BreakLines(letters, wrapWidth, style.size * scale);
    }
    // A split word makes the text shrink but does not by itself count as cut.
    block.isCut = !FitsIn(lines, area, style.size * scale);
    if (block.isCut) Cut(letters, lines, area, style.size * scale);
    PlaceLines(block, letters, lines, style.align, area);
    return block;
}

}  // namespace vantorra::ui
