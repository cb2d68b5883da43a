/*
 * Plays pointer, keyboard, text and gamepad input against a small screen and counts what reaches
 * its controls. The fixture's button reports clicks into a counter and holds into a string, "v"
 * for down and "^" for up, so that tests can compare the order as well. Both go on counting
 * through a test, and later expectations include earlier presses. The last test does the same for
 * the immediate interface, which is drawn anew by its component.
 */
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui.h"
#include "support/hands.h"
#include "support/scene_test.h"

namespace vantorra::ui {
namespace {

using input::Key;

constexpr Vec2 kOnButton{640, 360};

class Events : public SceneTest {
protected:
    void SetUp() override {
        Open(R"(
Screen:
  Canvas: {}
  Group: {}
  children:
    Target: {Box: 200 100, Button: {key: G}}
    Other: {Box: width 200 bottom 0 100, Button: {}}
    Entry: {template: ui/Field, with: {at: left 0 200 top 0 48}}
    Cover: {Image: {color: black}, active: false})");
        button = FindObject("Target")->Get<Button>();
        button->onClick.Add(nullptr, [this] { ++clicks; });
        button->onHold.Add(nullptr, [this](bool down) { holds += down ? "v" : "^"; });
    }

    Hands hands{game};
    Ref<Button> button;
    int clicks = 0;
    std::string holds;
};

TEST_F(Events, APressSurvivesItsButtonBeingHiddenAndShownAgain) {
    hands.Touch(0, kOnButton);
    button->Object().SetActive(false);
    Step();
    button->Object().SetActive(true);
    hands.Touch(0, kOnButton, false);
    EXPECT_EQ(clicks, 1);

    hands.Touch(0, kOnButton);
    button->Object().SetActive(false);
    // Released while hidden, the press gives no click, but its hold still ends: "v" and "^" stay
    // in pairs.
    hands.Touch(0, kOnButton, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holds, "v^v^");
}

TEST_F(Events, NeitherPointerNorKeyReachesACoveredOrSwitchedOffControl) {
    const Ref<SceneObject> cover = FindObject("Screen")->FindChild("Cover");
    // Four ways to block the button, switched on and off in turn so that just one acts at a time.
    const std::function<void(bool)> obstacles[] = {
        [&](bool on) { cover->SetActive(on); },
        [&](bool on) { button->interactable = !on; },
        [&](bool on) { Find<Group>()->interactable = !on; },
        [&](bool on) { Find<Group>()->blocksPointer = !on; },
    };
    for (const auto& obstruct : obstacles) {
        obstruct(true);
        hands.Click(kOnButton);
        hands.Press(Key::G);
        obstruct(false);
    }
    EXPECT_EQ(clicks, 0);
    hands.Click(kOnButton);
    hands.Hold(Key::G, true);
    // One click from the pointer and one from the key, which counts on going down: G is still held
    // here, so holds ends in "v".
    EXPECT_EQ(clicks, 2);
    // The button has used up the key press, so the game does not see it as well.
    EXPECT_FALSE(input::KeyPressed(Key::G));
    EXPECT_EQ(holds, "v^v");
}

TEST_F(Events, AFocusedFieldTakesTheKeys) {
    const Ref<InputField> field = Find<InputField>();
    // Pointer positions count from the bottom, so y = 700 lies in the field at the top of the
    // screen.
    hands.Click({50, 700});
    input::FeedText("дa");
    // The cursor moves between the two letters, and Backspace removes the Cyrillic one whole,
    // although it is two bytes long.
    hands.Press(Key::Left);
    hands.Press(Key::Backspace);
    hands.Hold(Key::G, true);
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_FALSE(input::KeyHeld(Key::G));
    hands.Hold(Key::G, false);
    EXPECT_EQ(clicks, 0);

    // Escape gives the keys back, and G works the button again.
    hands.Press(Key::Escape);
    hands.Press(Key::G);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, AGamepadMovesTheFocusAndPresses) {
    hands.Press(Key::PadDown);
    hands.Press(Key::PadDown);
    hands.Press(Key::PadA);
    // Two steps down have left the focus off the button; one step up brings it there.
    EXPECT_EQ(clicks, 0);
    hands.Press(Key::PadUp);
    hands.Press(Key::PadA);
    EXPECT_EQ(clicks, 1);
}

class GuiForm : public Component {
public:
    int clicks = 0;
    std::string name;
    Color colorAtStart;

private:
    void OnGui() override {
        colorAtStart = gui::GetColor();
        // Left red on purpose for the test: the next component must still start with white.
        gui::SetColor(colors::kRed);
        if (gui::Button({0, 100, 100, 20}, "Go")) ++clicks;
        // The field keeps no text of its own for the caller; the edited text is returned and has
        // to be stored for the next call.
        name = gui::TextField({0, 200, 100, 20}, name);
    }
};
REGISTER_COMPONENT(GuiForm);

TEST_F(Events, TheImmediateGuiCountsFromTheTopAndStartsEachComponentAfresh) {
    CreateObject("First")->Add<GuiForm>();
    const Ref<GuiForm> form = CreateObject("Second")->Add<GuiForm>();
    // The button lies 100 to 120 from the top, but the pointer counts from the bottom: on a screen
    // 720 high, 110 from the top is 610. This first click therefore misses, and 510 hits the text
    // field at 210.
    hands.Click({50, 110});
    hands.Click({50, 610});
    hands.Click({50, 510});
    input::FeedText("x");
    Step();
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(form->name, "x");
    EXPECT_EQ(form->colorAtStart, colors::kWhite);
}

}  // namespace
}  // namespace vantorra::ui
