/*
 * Turns reward templates into earned copies, lists them for the reward screen and pays them into
 * the player's currencies. Adding a reward copies the template, sets its multiplier or its
 * amounts, records the copy and, if asked, pays it at once. Payment goes through the cached
 * currency component and then raises the matchmaking level for levels gained. A battle scene
 * resets the score and notes the starting experience, while the main menu reads the finished
 * battle's score from the local player's network properties.
 */
#include "profile/economy/reward_tracker.h"

#include "core/helpers/utilities.h"
#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "net/custom_properties.h"
#include "platform/base/strings.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "profile/economy/boosters.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

// Replaces an amount that the reward already lists and adds no entry, so a template must list each
// currency that is set here.
void SetEarning(RewardItem& reward, CurrencyType currency, int amount) {
    for (CurrencyCost& earning : reward._EarningMoney) {
        if (earning.Type != currency) continue;
        earning.Cost = amount;
        return;
    }
    throw NullReferenceError(fmt::format("the reward {} pays no {}", reward._name, ToString(currency)));
}

// The inner products are floats and the booster's a double: the amounts that players know depend on that.
int PayoutOf(const CurrencyCost& earning, float multiplier) {
    // With the flag on, a cost of 15 at multiplier 1.5 becomes 45, and a booster of 1.5 makes that
    // 67.5, paid as 67. The fraction is dropped once, at the very end.
    const float doubling = PlayerPrefsExtended::GetBool(AllOptionsKey::DoubleAmount) ? 2 : 1;
    const double booster =
        earning.Type == CurrencyType::EXPIRIENCE ? BoosterManager::ExpMult : BoosterManager::SoftMult;
    const float unboosted = doubling * (multiplier * static_cast<float>(earning.Cost));
    return math::TruncateToInt(unboosted * booster);
}

}  // namespace

REGISTER_COMPONENT(RewardTracker);

void RewardTracker::Describe(Type<RewardTracker>& type) {
    // Others add rewards and read the score when a scene has loaded, and need this to have had its turn.
    type.Order(-70);
    DESCRIBE_FIELDS(_rewardReferenceList, _moneyFromKillLvlMult);
    DESCRIBE_PROPERTIES(playerKills, playerDeaths, AnyRewardsRecived);
}

void RewardTracker::OnCreate() {
    if (Instance) {
        // The first tracker stays the instance. A later one removes only itself, before it can
        // replace the instance or mark its object to outlive the scene.
        Destroy(this);
        return;
    }
    Instance = this;
    KeepAcrossScenes(Object());
}

void RewardTracker::OnStart() {
    // Called only to fill the cached reference.
    CurrencyBehaviour();
    // No load is reported for the first scene.
    if (Utilities::IsBattleScene()) StartTracking();
}

void RewardTracker::OnSceneLoaded(int /*buildIndex*/) {
    if (Utilities::IsBattleScene()) StartTracking();
    if (Utilities::IsMainMenu()) ReadBattleScore();
}

// Looks the component up again for as long as none has been found, then keeps it.
Ref<CurrencyBehaviour> RewardTracker::CurrencyBehaviour() {
    if (!_currencyBehaviour) _currencyBehaviour = Find<vantorra::CurrencyBehaviour>();
    return _currencyBehaviour;
}

void RewardTracker::StartTracking() {
    playerKills = 0;
    playerDeaths = 0;
    // Taken from this tracker's own object, in place of whatever was cached.
    _currencyBehaviour = Get<vantorra::CurrencyBehaviour>();
    if (!_currencyBehaviour) throw NullReferenceError("Cant start currency tracking");
    _lastExpiriences = _currencyBehaviour->Amount(CurrencyType::EXPIRIENCE);
}

void RewardTracker::ReadBattleScore() {
    const ValueTable& properties = Relay().LocalPlayer()->Properties();
    const Value* kills = properties.Find(ToString(CustomProperties::FRAG_SCORE));
    const Value* deaths = properties.Find(ToString(CustomProperties::DEATH_SCORE));
    // The score is taken only when both numbers are there. Otherwise both fields keep their
    // values, so kills and deaths never come from different battles.
    if (kills == nullptr || deaths == nullptr) return;
    playerKills = strings::ParseInt(kills->ToText());
    playerDeaths = strings::ParseInt(deaths->ToText());
}

const RewardItem* RewardTracker::GetRewardTemplateByName(std::string_view name) const {
    for (const RewardItem& candidate : _rewardReferenceList) {
        if (candidate._name == name) return &candidate;
    }
    return nullptr;
}

RewardTracker::Reward RewardTracker::CopyTemplate(std::string_view name) const {
    const RewardItem* rewardTemplate = GetRewardTemplateByName(name);
    if (rewardTemplate == nullptr) throw NullReferenceError(fmt::format("Cant add reward by name: {}", name));
    return std::make_shared<RewardItem>(RewardItem::FromTemplate(*rewardTemplate));
}

// Changes nothing in the tracker: the caller gets a copy that is neither in the earned list nor
// paid to the player.
RewardTracker::Reward RewardTracker::AddRewardForBot(std::string_view name, float multiplier) const {
    const Reward reward = CopyTemplate(name);
    reward->SetRewardMultiplayer(multiplier);
    return reward;
}

RewardTracker::Reward RewardTracker::AddReward(std::string_view name, float multiplier, bool earnRewardNow) {
    const Reward reward = CopyTemplate(name);
    reward->SetRewardMultiplayer(multiplier);
    return Record(reward, earnRewardNow);
}

// Sets exact amounts in place of the template's and leaves the multiplier at 1. A template that
// lacks one of the three currencies raises an error before anything is recorded or paid.
RewardTracker::Reward RewardTracker::AddReward(std::string_view name, int exp, int soft, int hard, bool earnRewardNow) {
    const Reward reward = CopyTemplate(name);
    SetEarning(*reward, CurrencyType::EXPIRIENCE, exp);
    SetEarning(*reward, CurrencyType::SOFT, soft);
    SetEarning(*reward, CurrencyType::HARD, hard);
    return Record(reward, earnRewardNow);
}

RewardTracker::Reward RewardTracker::Record(Reward reward, bool earnRewardNow) {
    // The list and the caller share one object, so a later change to the returned reward also
    // shows in the list. With earnRewardNow false it is listed but stays unpaid until EarnReward
    // is called.
    _earnedRewardList.Add(reward);
    log::Info(fmt::format("<color=green>_earnedRewardList.count = {}</color>", _earnedRewardList.Count()));
    if (earnRewardNow) EarnReward(reward);
    return reward;
}

// Keeps no mark of what has been paid: each call pays the reward again. Without a reward or a
// currency component it does nothing.
void RewardTracker::EarnReward(const Reward& reward) {
    if (!reward || !CurrencyBehaviour()) return;
    // Must be read before the loop, which may add experience. The levels gained are counted from
    // this value.
    const int experience = _currencyBehaviour->Amount(CurrencyType::EXPIRIENCE);
    for (const CurrencyCost& earning : reward->GetEarnings()) {
        _currencyBehaviour->AddCurrency(earning.Type, PayoutOf(earning, reward->GetRewardMultiplayer()));
    }
    CountLevelsReached(experience);
}

// In the same frame as the experience, so that the reward screen only shows them and a game that ends before it loses
// none.
void RewardTracker::CountLevelsReached(int experienceBefore) const {
    const Ref<KS_PlayerInfo> profile = KS_PlayerInfo::instance;
    if (!profile) return;
    const int before = profile->RecalculateLevel(experienceBefore);
    const float metalevel = profile->Metalevel();
    const int after = profile->RecalculateLevel(_currencyBehaviour->Amount(CurrencyType::EXPIRIENCE));
    // Going from level 4 to level 6 turns a matchmaking level of 3.5 into 5.5. When no new level
    // is reached, it is left alone.
    if (after > before) profile->SetMetalevel(metalevel + static_cast<float>(after - before));
}

// Empties the list only: amounts already paid stay with the player, and a reward that a caller
// still holds lives on.
void RewardTracker::ClearAllEarnedRewards() {
    _earnedRewardList.clear();
    _lastExpiriences = 0;
}

}  // namespace vantorra
