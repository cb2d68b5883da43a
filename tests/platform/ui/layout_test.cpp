/*
 * Loads small scenes from text and checks the exact rectangles that anchors, rows and grids give,
 * then how tagged text is read and fitted into a box. The figures assume a screen of 1280 by 720
 * with its origin at the bottom left. ReadLetters yields styled letters, which Typeset then
 * places.
 */
#include "platform/render/screen.h"
#include "platform/ui/detail/typesetting.h"
#include "platform/ui/ui.h"
#include "support/scene_test.h"

namespace vantorra::ui {
namespace {

class Layouts : public SceneTest {
protected:
    static Rect RectOf(std::string_view name) { return FindObject(name)->Get<Box>()->ScreenRect(); }
};

TEST_F(Layouts, PlacementsHangFromTheirAnchorsAtAnySize) {
    Open(R"(
Screen:
  Canvas: {}
  children:
    Corner: {Box: right 20 100 top 10 50}
    Middle: {Box: 200 100}
    Band: {Box: across 10 30 bottom 0 40}
    Half: {Box: xspan 0.5 1 down 100 20 pivot 0 0})");
    // The box sits 20 from the right and 10 from the top: 1280 - 20 - 100 and 720 - 10 - 50.
    EXPECT_EQ(RectOf("Corner"), (Rect{1160, 660, 100, 50}));
    EXPECT_EQ(RectOf("Middle"), (Rect{540, 310, 200, 100}));
    EXPECT_EQ(RectOf("Band"), (Rect{10, 0, 1240, 40}));
    EXPECT_EQ(RectOf("Half"), (Rect{640, 20, 640, 600}));

    // Lengths now scale by 1080 / 720 = 1.5, not by the larger 2400 / 1280.
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(RectOf("Corner"), (Rect{2220, 990, 150, 75}));
    FindObject("Middle")->Get<Box>()->SetScreenPosition({300, 300});
    EXPECT_EQ(RectOf("Middle"), (Rect{150, 225, 300, 150}));
}

TEST_F(Layouts, RowsShareSpareRoomAndGridsGrowWithTheirCells) {
    Open(R"(
Screen:
  Canvas: {}
  children:
    Line:
      Box: left 0 500 bottom 0 60
      Row: {pad: 10, gap: 20}
      children:
        Fixed: {Box: 140 20}
        Hidden: {Box: 999 20, active: false}
        Single: {Box: fill}
        Double: {Box: {at: fill, grow: 2}}
    Cells:
      Box: left 0 220 top 0 auto
      Grid: {cell: [100, 50], gap: 10}
      children: {A: {Box: fill}, B: {Box: fill}, C: {Box: fill}})");
    // Of 500, the padding takes 20, two gaps 40 and Fixed 140, and the other 300 is split 1 to 2.
    // The inactive child takes neither room nor a gap.
    EXPECT_EQ(RectOf("Fixed"), (Rect{10, 20, 140, 20}));
    EXPECT_EQ(RectOf("Single"), (Rect{170, 10, 100, 40}));
    EXPECT_EQ(RectOf("Double"), (Rect{290, 10, 200, 40}));
    // Only two cells fit across 220, so there are two rows: 50 + 10 + 50.
    EXPECT_EQ(RectOf("Cells").height, 110);
    EXPECT_EQ(RectOf("C"), (Rect{0, 610, 100, 50}));
}

TEST_F(Layouts, TagsStyleLettersAndUnknownOnesStay) {
    const std::vector<Letter> letters =
        ReadLetters("<color=#00ff00>a<size=40>b</size></color><x>[ff0000]c", {.brackets = true});
    EXPECT_EQ(PlainText(letters), "ab<x>c");
    EXPECT_EQ(letters[0].color, colors::kGreen);
    EXPECT_EQ(letters[1].size, 40);
    EXPECT_FALSE(letters[2].color);
    EXPECT_EQ(letters.back().color, colors::kRed);
    EXPECT_EQ(PlainText(ReadLetters("<b>x</b>", {.rich = false})), "<b>x</b>");
}

TEST_F(Layouts, ATextWrapsThenShrinksAndIsOnlyThenCut) {
    const TextStyle style{.size = 20, .shrink = 0.6F};
    const std::vector<Letter> letters = ReadLetters("Командный бой", style);
    const float width = MeasureLetters(letters, style, {}).x;

    const TextBlock wrapped = Typeset(letters, style, {width * 0.8F, 60});
    EXPECT_LT(wrapped.letters.back().pen.y, wrapped.letters.front().pen.y);
    EXPECT_EQ(wrapped.letters.front().size, 20);

    // Two lines of size 20 no longer fit into a height of 24, so the letters shrink before any is
    // dropped.
    const TextBlock shrunk = Typeset(letters, style, {width * 0.8F, 24});
    EXPECT_FALSE(shrunk.isCut);
    EXPECT_LT(shrunk.letters.front().size, 20);

    const TextBlock cut = Typeset(letters, style, {width * 0.3F, 14});
    EXPECT_TRUE(cut.isCut);
    EXPECT_EQ(cut.letters.back().code, U'…');
    EXPECT_LE(cut.ink.width, width * 0.3F);
    EXPECT_TRUE(Typeset(letters, style, {0, 0}).isCut);
}

}  // namespace
}  // namespace vantorra::ui
