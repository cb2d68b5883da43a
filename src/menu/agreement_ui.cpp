/*
 * Keeps the acceptance in the store and opens the lock that Preloader polls in each frame. The
 * lock starts closed in each run, so OnCreate opens it again from the stored answer.
 */
#include "menu/agreement_ui.h"

#include "core/road/preloader.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr const char* kAcceptedKey = "accepted_tos";

std::string PageAddress(const char* path) {
    // The parts are joined as they are: for the code "en" the address ends in "en/terms". The root
    // must therefore bring its own separator.
    return device::SiteRoot() + text::CurrentLanguageCode() + path;
}

}  // namespace

REGISTER_COMPONENT(AgreementUI);

void AgreementUI::Describe(Type<AgreementUI>& type) {
    DESCRIBE_FIELDS(tosWindow, addressText);
    DESCRIBE_OPERATIONS(AcceptToS, OpenTermsPageFromInspector, OpenPrivacyPageFromInspector);
}

bool AgreementUI::AcceptedToS() {
    return store::GetInt(kAcceptedKey) == 1;
}

void AgreementUI::SetAcceptedToS(bool accepted) {
    // Changes the stored answer only; window and lock are left to the caller.
    store::SetInt(kAcceptedKey, accepted ? 1 : 0);
}

void AgreementUI::OnCreate() {
    tosWindow->SetActive(!AcceptedToS());
    if (AcceptedToS()) Preloader::locked = false;
}

void AgreementUI::AcceptToS() {
    SetAcceptedToS(true);
    tosWindow->SetActive(false);
    // Takes effect in Preloader's next frame if its delay is over, otherwise when the delay ends.
    Preloader::locked = false;
}

void AgreementUI::OpenTermsPage() {
    device::OpenAddress(PageAddress("/terms"));
}

void AgreementUI::OpenPrivacyPage() {
    device::OpenAddress(PageAddress("/privacy"));
}

void AgreementUI::OpenTermsPageFromInspector() {
    OpenPageOrShowIt("/terms");
}

void AgreementUI::OpenPrivacyPageFromInspector() {
    OpenPageOrShowIt("/privacy");
}

// The terms must be readable before they are accepted, on a machine without a browser too.
void AgreementUI::OpenPageOrShowIt(const char* path) {
    // Clears the address left by an earlier attempt, so that a visible one belongs to this
    // attempt.
    if (addressText) addressText->Object().SetActive(false);
    device::OpenAddress(PageAddress(path), WhileAlive([this](const std::string& address) {
                            if (!addressText) return;
                            addressText->SetText(text::Translate("NO_BROWSER", address));
                            addressText->Object().SetActive(true);
                        }));
}

}  // namespace vantorra
