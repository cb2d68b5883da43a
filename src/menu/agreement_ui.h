#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Holds the game in its first scene until the terms of service have been accepted, once for each installation.
class AgreementUI : public Component {
public:
    Ref<SceneObject> tosWindow;

    static bool AcceptedToS();
    static void SetAcceptedToS(bool accepted);
    static void OpenTermsPage();
    static void OpenPrivacyPage();

    void AcceptToS();
    void OpenTermsPageFromInspector() { OpenTermsPage(); }
    void OpenPrivacyPageFromInspector() { OpenPrivacyPage(); }

    static void Describe(Type<AgreementUI>& type);

private:
    void OnCreate() override;
};

}  // namespace vantorra
