/*
 * Decides once, when the menu starts, whether to open the challenges panel unasked; a player
 * without any battle is left alone.
 */
#include "meta/challenges/daily_challenges_ui_behaviour.h"

#include "meta/challenges/challenge_manager.h"
#include "platform/scene/type.h"
#include "profile/upgrades/upgrade_manager.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace {

constexpr float kSettleSeconds = 3;

}  // namespace

REGISTER_COMPONENT(DailyChallengesUIBehaviour);

void DailyChallengesUIBehaviour::Describe(Type<DailyChallengesUIBehaviour>& type) {
    DESCRIBE_FIELDS(ChallengesPanel);
    DESCRIBE_OPERATIONS(Toggle);
}

Routine DailyChallengesUIBehaviour::CheckNew() {
    if (!AnalyticsBehaviour::Instance->isWasInAnyBattle) co_return;
    co_await Seconds(kSettleSeconds);
    // Holds the panel back while an upgrade is being completed.
    while (UpgradeManager::Instance->UpgradeCompleteInProgress) {
        co_await NextFrame();
    }
    // Asked first, so the news is used up even when being a newcomer would open the panel anyway.
    if (ChallengeManager::Instance->IsSomethingNew() || AnalyticsBehaviour::Instance->isStillNewbie) {
        ChallengesPanel->SetActive(true);
    }
}

}  // namespace vantorra
