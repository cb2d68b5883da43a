#include "menu/agreement_ui.h"

#include "core/road/preloader.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"

namespace vantorra {
namespace {

constexpr const char* kAcceptedKey = "accepted_tos";

void OpenPage(const char* path) {
    device::OpenAddress(device::SiteRoot() + text::CurrentLanguageCode() + path);
}

}  // namespace

REGISTER_COMPONENT(AgreementUI);

void AgreementUI::Describe(Type<AgreementUI>& type) {
    DESCRIBE_FIELDS(tosWindow);
    DESCRIBE_OPERATIONS(AcceptToS, OpenTermsPageFromInspector, OpenPrivacyPageFromInspector);
}

bool AgreementUI::AcceptedToS() {
    return store::GetInt(kAcceptedKey) == 1;
}

void AgreementUI::SetAcceptedToS(bool accepted) {
    store::SetInt(kAcceptedKey, accepted ? 1 : 0);
}

void AgreementUI::OnCreate() {
    tosWindow->SetActive(!AcceptedToS());
    if (AcceptedToS()) Preloader::locked = false;
}

void AgreementUI::AcceptToS() {
    SetAcceptedToS(true);
    tosWindow->SetActive(false);
    Preloader::locked = false;
}

void AgreementUI::OpenTermsPage() {
    OpenPage("/terms");
}

void AgreementUI::OpenPrivacyPage() {
    OpenPage("/privacy");
}

}  // namespace vantorra
