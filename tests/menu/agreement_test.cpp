/*
 * Checks what a player sees when a web page cannot be opened: the terms screen and the settings
 * both have to show the page's address as text. The fixture takes away the programs that could
 * open it, then each test starts the device layer and asks for pages as the interface would.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "menu/agreement_ui.h"
#include "menu/settings/settings_screen.h"
#include "platform/base/temporary_folder.h"
#include "platform/device/device.h"
#include "platform/ui/text.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

// A desktop where nothing opens web addresses. Each test runs in a process of its own, so the search path may change.
class NoBrowser : public MenuTest {
protected:
    void SetUp() override { setenv("PATH", folder.Path().c_str(), 1); }
    static void LetItTry() { device::Start("test", true); }

    // A member, so that the folder PATH points to lasts as long as the test.
    const TemporaryFolder folder;
};

TEST_F(NoBrowser, TheTermsShowTheAddressOfThePageThatWasAskedFor) {
    OpenShipped("Preloader");
    LetItTry();
    AgreementUI& agreement = *Find<AgreementUI>();
    const ui::Text& address = *agreement.addressText;
    EXPECT_FALSE(address.Object().IsActive());
    // Both pages are asked for on the same screen, so the second address has to replace the first.
    for (const auto& [open, page] : {std::pair{&AgreementUI::OpenTermsPageFromInspector, "en/terms"},
                                     {&AgreementUI::OpenPrivacyPageFromInspector, "en/privacy"}}) {
        (agreement.*open)();
        Step();
        EXPECT_TRUE(address.Object().IsActive());
        EXPECT_EQ(address.GetText(), "No browser could be started here. The page is at " + device::SiteRoot() + page);
    }
}

TEST_F(NoBrowser, TheSettingsTellTheAddressOfTheirPages) {
    OpenMenu();
    LetItTry();
    MainMenuUiBehaviour::Instance->UiStageBehavoir()->Open(UserInterfaceState::Settings);
    Step(2);
    // The path is given without a language, and the address shown has "en" put before it.
    MainMenuUiSettingsBehaviour::Instance->OpenUrlWithMassageBox("/privacy");
    Accept();
    // Past its typing.
    RunFor(3);
    const Ref<MainMenuUiMessageBoxWindow> box = Find<MainMenuUiMessageBoxWindow>();
    // Stops here when there is no box, since the next line reads through it.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->MessageText->GetText(),
              "No browser could be started here. The page is at " + device::SiteRoot() + "en/privacy");
}

}  // namespace
}  // namespace vantorra
