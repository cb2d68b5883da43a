/*
 * Lets small menu widgets run for measured times and reads the text, colour or scroll position
 * they leave. Most cases put the widget beside a single text, through OpenLabel, and look at that
 * text through Label. A "." in a scene stands for the widget's own object, which is how a widget
 * is given the text beside it.
 */
#include "menu/meta/statistic_field.h"
#include "menu/widgets/alpha_tweens.h"
#include "menu/widgets/arrow_button.h"
#include "menu/widgets/base_controller.h"
#include "menu/widgets/scroll_helpers.h"
#include "menu/widgets/text_counter_script.h"
#include "meta/statistics/statistic_tracker.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

// The least that makes a BaseController usable: a name for the label, and empty hooks where a real
// one would do its setup.
class RadioStatus : public BaseController {
public:
    std::string StatusName() const override { return "Radio"; }
    static void Describe(Type<RadioStatus>& type) { type.Base<BaseController>(); }

private:
    void Init() override {}
    void RegisterEvents() override {}
};
REGISTER_COMPONENT(RadioStatus);

class AnimatedWidgets : public SceneTest {
protected:
    // A text with these components beside it.
    void OpenLabel(const std::string& components) {
        // The components are pasted into the braces of the label, so they have to be written in
        // the inline form.
        Open("Screen: {Canvas: {}, children: {Label: {Text: {}, " + components + "}}}");
    }
    static ui::Text& Label() { return *Find<ui::Text>(); }
};

TEST_F(AnimatedWidgets, ACounterTakesASecondEitherWay) {
    OpenLabel("TextCounterScript: {Format: 'x{0}'}");
    TextCounterScript& counter = *Find<TextCounterScript>();
    counter.SetValue(100);
    RunFor(0.5F);
    // Halfway through its second the counter is near 50; the margin allows for frame steps. The
    // first character is the x of the format.
    EXPECT_NEAR(std::stoi(Label().GetText().substr(1)), 50, 2);
    RunFor(0.6F);
    counter.SetValue(40);
    // Going down by 60 takes the same second as going up by 100: the time is fixed, not the speed.
    RunFor(1.1F);
    EXPECT_EQ(Label().GetText(), "x40");
    counter.SetValue(TextCounterScript::kNoValue);
    // Having no value shows a bare dash, without the format.
    EXPECT_EQ(Label().GetText(), "-");
}

TEST_F(AnimatedWidgets, ALimitedBlinkEndsVisibleAndGoes) {
    OpenLabel("UIAnimationAlpha: {Style: PinPong3, Speed: 1}");
    RunFor(9);
    // The blink is still running after 9 seconds and has removed itself by 10, leaving the text
    // fully opaque.
    EXPECT_TRUE(Find<UIAnimationAlpha>());
    RunFor(1);
    EXPECT_FALSE(Find<UIAnimationAlpha>());
    EXPECT_EQ(Label().color.a, 1);
}

TEST_F(AnimatedWidgets, AResetUndoesTheTurnsAndWaitsAgain) {
    OpenLabel("UIAnimationAlpha: {Style: PinPong, Speed: 1, Delay: 0.5}");
    RunFor(1.7F);
    // After the delay of 0.5 the fade has run for 1.2 seconds, past its first turn, so its ends
    // have been swapped and it now starts from 0.
    EXPECT_EQ(Find<UIAnimationAlpha>()->From, 0);
    Find<UIAnimationAlpha>()->Reset();
    // Still within the renewed delay of 0.5: without it, the text would already be fading.
    RunFor(0.4F);
    EXPECT_EQ(Label().color.a, 1);
}

TEST_F(AnimatedWidgets, APickerWrapsRoundAndKeepsItsPlaceForAStranger) {
    OpenLabel("ArrowButton: {_contentNameText: ., Content: [{Name: A}, {Name: B, DisplayName: Bee}, {Name: C}]}");
    ArrowButton& picker = *Find<ArrowButton>();
    // A step back from the first entry wraps to the last, and the step forward then returns to A.
    picker.PrevContent();
    EXPECT_EQ(Label().GetText(), "C");
    picker.NextContent();
    // An entry that is not in the list is shown by its name, since its display name is empty, but
    // the place stays at A. The next step therefore gives B, shown as Bee.
    picker.SelectContent({"Z", ""});
    EXPECT_EQ(Label().GetText(), "Z");
    picker.NextContent();
    EXPECT_EQ(Label().GetText(), "Bee");
}

TEST_F(AnimatedWidgets, AnItemIsScrolledIntoViewAndTheIndicatorFollows) {
    Open(R"(Screen:
      Canvas: {}
      children:
        Strip:
          template: ui/Strip
          with: {at: 400 100}
          ScrollRectEnsureVisible: {MaskTransform: Viewport}
          children:
            Viewport/Content:
              children: {Before: {Box: {at: width 1200}}, Item: {Box: {at: width 100}}, After: {Box: {at: width 700}}}
        Left: {Group: {}, ScrollRectIndicator: {Scroll: Strip, Orientation: Left}})");
    Step();
    // At the left end there is nothing more to scroll to, so the left indicator is off.
    EXPECT_FALSE(Find<ui::Group>()->interactable);

    const Ref<ui::Box> item = FindObject("Item")->Get<ui::Box>();
    // With 1200 of width before it, the item starts out of view, and the 700 after it leaves room
    // to bring it to the middle.
    Find<ScrollRectEnsureVisible>()->CenterOnItemHorizontal(item, 0);
    Step();
    EXPECT_TRUE(FindObject("Viewport")->Get<ui::Box>()->ScreenRect().Contains(item->ScreenPosition()));
    EXPECT_FLOAT_EQ(Find<ui::Group>()->alpha, 1);
}

TEST_F(AnimatedWidgets, AControllerShowsItsStatus) {
    OpenLabel("RadioStatus: {statusLabel: .}");
    EXPECT_EQ(Label().GetText(), "Radio: False");
    Find<RadioStatus>()->SetIsStatusOK(true);
    EXPECT_EQ(Label().GetText(), "Radio: True");
}

TEST_F(AnimatedWidgets, TheKillRatioIsCutToFourCharacters) {
    OpenLabel(
        "StatisticField: {_type: KD, _valueText: .}, StatisticTracker: {StatsLabel: [{_name: Kills}, {_name: "
        "Deaths}]}");
    // The ratio is cut to four characters: 7 / 3 = 2.333 shows as 2.33. Without deaths the kills
    // themselves are shown, so 5 and 0 gives 5 and nothing is divided by zero. A ratio of 0 is red
    // like 0.33.
    const std::tuple<int, int, const char*, Color> cases[] = {{7, 3, "2.33", colors::kGreen},
                                                              {1, 3, "0.33", colors::kRed},
                                                              {5, 0, "5", colors::kGreen},
                                                              {0, 0, "0", colors::kRed}};
    for (const auto& [kills, deaths, shown, color] : cases) {
        StatisticTracker::Instance->GetLabel("Kills")->_value = kills;
        StatisticTracker::Instance->GetLabel("Deaths")->_value = deaths;
        // Run again after each change of the counts, so that the text and colour are worked out
        // from the new ones.
        Find<StatisticField>()->Initialization(StatisticTracker::Instance);
        EXPECT_EQ(Label().GetText(), shown);
        EXPECT_EQ(Label().color, color);
    }
}

}  // namespace
}  // namespace vantorra
