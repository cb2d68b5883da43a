#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Holds the game in its first scene until the terms of service have been accepted, once for each installation.
class AgreementUI : public Component {
public:
    Ref<SceneObject> tosWindow;
    // Shows the address of a page that no browser could be started for (optional).
    Ref<ui::Text> addressText;

    static bool AcceptedToS();
    static void SetAcceptedToS(bool accepted);
    static void OpenTermsPage();
    static void OpenPrivacyPage();

    void AcceptToS();
    void OpenTermsPageFromInspector();
    void OpenPrivacyPageFromInspector();

    static void Describe(Type<AgreementUI>& type);

private:
    void OnCreate() override;
    void OpenPageOrShowIt(const char* path);
};

}  // namespace vantorra
