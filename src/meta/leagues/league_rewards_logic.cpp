/*
 * Pays for leagues newly reached and for a finished season, showing one reward window after
 * another. Both checks put entries in RewardForLeagueQueue; a single routine takes them out, and
 * opening a window pays its entry, moves the best-league markers and, for a season entry, closes
 * the season. Closing also pays the season entries still queued, so the queue must hold them all
 * before the first such window opens.
 */
#include "meta/leagues/league_rewards_logic.h"

#include "menu/screens/menu_behaviour.h"
#include "meta/leagues/seasons_manager.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

constexpr float kSecondsBetweenWindows = 2;

void PayOnce(LeagueRewardsLogic::LeagueSettingsWithMarker& marker) {
    // The old flag is read and set in one step: a season entry paid early by CloseSeason still
    // gets its window, but no second payment.
    if (std::exchange(marker.isPaid, true)) return;
    for (const CurrencyCost& reward : marker.leagueSettings.rewards) {
        CurrencyBehaviour::Instance->AddCurrency(reward.Type, reward.Cost);
    }
}

}  // namespace

REGISTER_COMPONENT(LeagueRewardsLogic);

void LeagueRewardsLogic::Describe(Type<LeagueRewardsLogic>& type) {
    DESCRIBE_FIELDS(LeagueIcon, LeagueName, RewardInfoText, SoftAmount, HardAmount);
    DESCRIBE_OPERATIONS(ClaimRewardButton);
}

void LeagueRewardsLogic::OnStart() {
    CheckIfReachedNewLeague();
    SeasonsManager::Instance()->CheckIfSeasonChanged([this] { SeasonCompleteImplementation(); });
    finishedWorking = true;
}

void LeagueRewardsLogic::CheckIfReachedNewLeague() {
    const LeaguesManager& leagues = *LeaguesManager::Instance();
    leagues.ForCurrentLeague([&](const LeagueSettings& current, int currentIndex) {
        // With best league 1 and current league 3, leagues 2 and 3 are queued. A best below 0
        // counts as 0, so league 0 brings no reward.
        for (int index = std::max(LeaguesManager::BestReachedCommonLeague(), 0); index < currentIndex; ++index) {
            const LeagueSettings& reached = leagues.leaguesSettings[index + 1];
            if (!reached.seasonal) RewardForLeagueQueue.Add({index + 1, false, reached});
        }
        // Only noted here; seasonal leagues are paid for when the season ends.
        if (current.seasonal && currentIndex > LeaguesManager::BestReachedSeasonalLeague()) {
            LeaguesManager::SetBestReachedSeasonalLeague(currentIndex);
        }
    });
    StartReceiving();
}

void LeagueRewardsLogic::SeasonCompleteImplementation() {
    log::Info("<color=green>Season changed, getting rewards and wiping elo if we need</color>");
    int topCommonRating = 0;
    bool paysForSeason = false;
    LeaguesManager::Instance()->ForEachLeague([&](const LeagueSettings& league, int index) {
        if (!league.seasonal) {
            topCommonRating = std::max(topCommonRating, league.elo);
        } else if (index <= LeaguesManager::BestReachedSeasonalLeague()) {
            // The marker of 0 leaves a best common league of 0 or more as it is, since
            // OpenRewardWindow takes the larger of the two.
            RewardForLeagueQueue.Add({0, true, league});
            paysForSeason = true;
        }
    });

    KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    // Caps the rating at the highest common league's elo: with 2500 there, 3200 becomes 2500 and
    // 1800 stays.
    if (topCommonRating > 0) profile.SetFakeRating(std::min(profile.FakeRating(), topCommonRating));
    // Otherwise the season stays open until its first window, so that leaving sooner loses nothing.
    if (!paysForSeason) CloseSeason();
    StartReceiving();
}

void LeagueRewardsLogic::StartReceiving() {
    if (RewardForLeagueQueue.empty()) {
        log::Info("Reward is Empty!");
    } else if (!_receiving.IsRunning()) {
        _receiving = StartRoutine(ReceiveRewards());
    }
}

Routine LeagueRewardsLogic::ReceiveRewards() {
    log::Info("ReceiveRewards");
    while (!RewardForLeagueQueue.empty()) {
        co_await Seconds(kSecondsBetweenWindows);
        co_await MainMenuUiBehaviour::WaitOutResults();
        LeagueSettingsWithMarker marker = RewardForLeagueQueue.front();
        // The entry leaves the queue before its window opens, because CloseSeason pays the unpaid
        // season entries still queued and would pay this one again.
        RewardForLeagueQueue.RemoveAt(0);
        OpenRewardWindow(std::move(marker));
    }
}

void LeagueRewardsLogic::OpenRewardWindow(LeagueSettingsWithMarker marker) {
    log::Info("OpenRewardWindow");
    MainMenuUiBehaviour::Instance->OpenSeasonRewardWindow();
    ShowLeague(marker.leagueSettings);
    // Paid as the window opens; the claim button only goes back.
    PayOnce(marker);
    if (marker.changeSeasonAfterClaim) CloseSeason();
    LeaguesManager::SetBestReachedCommonLeague(
        std::max(LeaguesManager::BestReachedCommonLeague(), marker.moveBestCommonLeagueMarkerTo));
}

void LeagueRewardsLogic::ShowLeague(const LeagueSettings& league) {
    LeagueIcon->sprite = league.icon;
    LeagueName->SetText(text::ToUpper(text::Translate(league.name)));
    RewardInfoText->SetText(text::ToUpper(text::Translate(league.seasonal ? "END_SEASON_TEXT" : "GET_LEAGUE_TEXT")));
    // A currency the league does not pay shows as 0.
    SoftAmount->SetText(std::to_string(FindCost(league.rewards, CurrencyType::SOFT).value_or(0)));
    HardAmount->SetText(std::to_string(FindCost(league.rewards, CurrencyType::HARD).value_or(0)));
}

// A closed season cannot be paid for later, so whatever it still owes is paid now.
void LeagueRewardsLogic::CloseSeason() {
    for (LeagueSettingsWithMarker& marker : RewardForLeagueQueue) {
        if (marker.changeSeasonAfterClaim) PayOnce(marker);
    }
    LeaguesManager::SetBestReachedSeasonalLeague(0);
    SeasonsManager::Instance()->MarkSeasonAsChanged();
}

void LeagueRewardsLogic::ClaimRewardButton() {
    MainMenuUiBehaviour::Instance->GoBack();
}

}  // namespace vantorra
