#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Opens the challenges panel a moment after the menu has appeared, when there is news or the player is a newcomer.
class DailyChallengesUIBehaviour : public Component {
public:
    Ref<SceneObject> ChallengesPanel;

    void Toggle() { ChallengesPanel->SetActive(!ChallengesPanel->IsActiveSelf()); }
    Routine CheckNew();

    static void Describe(Type<DailyChallengesUIBehaviour>& type);

private:
    void OnStart() override { StartRoutine(CheckNew()); }
};

}  // namespace vantorra
