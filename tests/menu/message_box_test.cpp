/*
 * Checks how message boxes replace each other, take their titles, answer to the keyboard and, for
 * the quit question, follow the Escape key; the last test covers the gliding bar. The MessageBoxes
 * fixture loads the menu scene and keeps its box host, while the Escape test opens the menu
 * through MenuTest. Tests that ask for a box directly run a few frames before they look up its
 * window, and look it up anew for each box.
 */
#include "menu/messages/message_box.h"

#include "menu/custom_games/find_games.h"
#include "menu/messages/exit_box.h"
#include "menu/widgets/ui_slider.h"
#include "platform/content/library.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "profile/customizer/customizer.h"
#include "support/hands.h"
#include "support/menu_test.h"
#include "support/scene_test.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using BoxType = MainMenuUiMessageBoxType;

class MessageBoxes : public SceneTest {
protected:
    void SetUp() override {
        OpenShipped("Zizeri");
        Step(2);
        // Found only after two frames have run in the opened scene, so host is empty until SetUp
        // has finished.
        host = Find<MainMenuUiMessageBox>();
    }

    bool IsUp() const { return host->MessageBoxRoot->IsActive(); }

    Hands hands{game};
    Ref<MainMenuUiMessageBox> host;
};

TEST_F(MessageBoxes, ANewMessageReplacesOneThatIsStillBeingTyped) {
    std::string answers;
    // The answer's callback copies the message, because it runs after show has returned, when the
    // parameter may refer to a string that is gone. The collected answers outlive the boxes and
    // are taken by reference.
    const auto show = [&](const std::string& message, BoxType type) {
        host->ShowMessageBox(
            "", message, type, [&answers, message] { answers += message; }, {}, false);
        Step(4);
    };
    // Cyrillic letters take two bytes each in UTF-8, so typing the text out piece by piece must
    // not leave a letter cut in half.
    show("Первое сообщение", BoxType::Message);
    RunFor(1);
    EXPECT_EQ(Find<MainMenuUiMessageBoxWindow>()->MessageText->GetText(), "Первое сообщение");
    show("A long first question", BoxType::MessageChoose);
    // Only four frames after the question before it, so that one is still being typed.
    show("The second", BoxType::MessageChoose);
    RunFor(1);
    // The replaced window has to be gone, not merely hidden behind the new one.
    ASSERT_EQ(FindAll<MainMenuUiMessageBoxWindow>().Count(), 1);
    EXPECT_EQ(Find<MainMenuUiMessageBoxWindow>()->MessageText->GetText(), "The second");

    hands.Press(input::Key::Return);
    // Had the first question been answered or kept in a queue, its text would stand here as well.
    EXPECT_EQ(answers, "The second");
    EXPECT_FALSE(IsUp());
}

// The callers name their boxes by header terms, which the title shows as they translate.
TEST_F(MessageBoxes, ABoxIsTitledWithItsCallersHeader) {
    const Ref<VehShip> hangarAircraft = Find<VehShip>();
    ASSERT_TRUE(hangarAircraft);
    const struct {
        std::function<void()> show;
        const char* title;
    } kCases[] = {
        {[] { Find<MainMenuUiFindGames>(Among::Everything)->RoomIsFull(); }, "Attention"},
        {[&] {
             // An empty tank is what makes the aircraft check below raise its box.
             hangarAircraft->_ship->Fuel->SetCurrentFuel(0);
             KS_Customizer::instance->CheckPlayerAircraft();
         },
         "Low fuel"},
        {[] { Find<MainMenuUiExitFromMessageBox>()->SetExit(true); }, "Exit"},
    };
    for (const auto& [show, title] : kCases) {
        show();
        Step(2);
        const Ref<MainMenuUiMessageBoxWindow> box = Find<MainMenuUiMessageBoxWindow>();
        ASSERT_TRUE(box) << title;
        EXPECT_EQ(box->HeaderText->GetText(), title);
        // Closes the box without pressing a button, so that the next round finds its own window
        // and not this one.
        host->StateMessageBox(false);
    }
}

// Escape toggles the question. Taken back, it loses its dimming but, showing its close button, stays up until one of
// its buttons is pressed, and only its OK quits.
TEST_F(MenuTest, InTheMenuASecondEscapeLeavesTheQuestionUpUndimmed) {
    OpenMenu();
    Hands hands{game};
    const Ref<MainMenuUiMessageBox> host = Find<MainMenuUiMessageBox>();
    const MainMenuUiExitFromMessageBox& exit = *Find<MainMenuUiExitFromMessageBox>();
    hands.Press(input::Key::Escape);
    ASSERT_TRUE(exit.IsExit());
    const Ref<MainMenuUiMessageBoxWindow> question = Find<MainMenuUiMessageBoxWindow>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(host->BackgroundImage->IsEnabled());

    hands.Press(input::Key::Escape);
    // One expectation for two things: the wish to quit is taken back, and the game has not quit
    // either.
    EXPECT_FALSE(exit.IsExit() || application::IsQuitting());
    EXPECT_FALSE(host->BackgroundImage->IsEnabled());
    EXPECT_TRUE(host->MessageBoxRoot->IsActive() && question->Object().IsActive());

    Step(2);
    // The exit flag is off by now, but the box is still up and its OK still quits.
    hands.Press(input::Key::Return);
    EXPECT_TRUE(application::IsQuitting());
}

using SharedWidgets = SceneTest;

TEST_F(SharedWidgets, ABarGlidesWhileItsLabelJumps) {
    Open(
        "Bar: {template: ui/Bar, with: {max: 80}, UiSlider: {_valueText: Label, _showMaximumInText: true}, children: "
        "{Label: {Text: {}}}}");
    Find<UiSlider>()->SetValue(40);
    Step(2);
    // After two frames the label already shows the target, with the template's maximum of 80
    // behind it.
    EXPECT_EQ(Find<ui::Text>()->GetText(), "40/80");
    // The bar itself has hardly left zero; it needs the two seconds below to come within 0.1 of
    // 40.
    EXPECT_LT(Find<ui::Slider>()->GetValue(), 5);
    RunFor(2);
    EXPECT_NEAR(Find<ui::Slider>()->GetValue(), 40, 0.1F);
}

}  // namespace
}  // namespace vantorra
