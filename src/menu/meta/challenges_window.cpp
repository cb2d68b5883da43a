/*
 * Builds one tile for each challenge slot at the start, then refreshes the timer, the counter and
 * the marker every frame from ChallengeManager. The manager's instance must exist before this
 * component starts.
 */
#include "menu/meta/challenges_window.h"

#include "core/helpers/extension_methods.h"
#include "meta/challenges/challenge_manager.h"
#include "meta/challenges/challenge_ui_item.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUIChallenges);

void MainMenuUIChallenges::Describe(Type<MainMenuUIChallenges>& type) {
    DESCRIBE_FIELDS(SlotTemplate, Container, Window, TimerCaption, Counter, Marker);
    DESCRIBE_OPERATIONS(Switch, Close);
    DESCRIBE_PROPERTIES(ActiveWindow);
}

void MainMenuUIChallenges::OnStart() {
    for (const ChallengeSlot& slot : ChallengeManager::Instance->slots) {
        const Ref<SceneObject> tile = Instantiate(SlotTemplate, Container);
        // The id goes in before the tile is switched on, so that code run by the activation can
        // already read it.
        tile->Get<ChallengeUIItem>()->id = slot.id;
        tile->SetActive(true);
    }
}

void MainMenuUIChallenges::OnFrame() {
    ChallengeManager& challenges = *ChallengeManager::Instance;
    if (TimerCaption && TimerCaption->IsLive()) UpdateText(TimerCaption, challenges.GetTimerString());
    if (Counter) UpdateText(Counter, std::to_string(challenges.GetActiveChallenges()));
    // One completed challenge is enough to light the marker.
    if (Marker) SwitchActive(Marker, challenges.GetCompletedChallenges() >= 1);
}

void MainMenuUIChallenges::Close() {
    if (Window) Window->SetActive(false);
}

void MainMenuUIChallenges::CloseIfOpen() {
    // Static, so that callers need no reference and no check of their own for a missing window.
    if (Instance) Instance->Close();
}

}  // namespace vantorra
