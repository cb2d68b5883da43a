/*
 * Holds the player's profile for the run and derives the level, the matchmaking tier and the
 * rating. Experience becomes a level through the ascending RankList, and tierList turns the level
 * into a tier. The rating and its change are read from the store on each access, whereas money,
 * kills, statistics and consumables are plain members that nothing here saves. SetScene copies
 * some of the members to the older hangar's labels.
 */
#include "profile/ks_player_info.h"

#include "core/global_settings.h"
#include "core/helpers/utilities.h"
#include "core/singleton.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/items/item_ids.h"
#include "services/back_end/kostyl.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

ui::Sprite RankIcon(int level) {
    return KS_PlayerInfo::instance ? KS_PlayerInfo::instance->GetRankIconSprite(std::max(level, 1)) : nullptr;
}

// Installs RankIcon during static initialisation. The comma expression drops the assignment's
// result and yields true, so the constant exists only to make the assignment run.
const bool kShowsRanks = (Utilities::rankIcon = RankIcon, true);

constexpr const char* kRatingKey = "FAKE_RATING_KEY";
constexpr const char* kDeltaRatingKey = "DELTA_RATING_KEY";

constexpr int kLowestRating = 1000;
constexpr float kRatingForKill = 5;
constexpr float kRatingForDeath = -2;
// Above this rating the steps shrink: to a half after one span, to a third after two, and so on.
constexpr int kDampedRating = 2000;
constexpr float kDampingSpan = 1000;
// Once a round has gained this much, further gains are halved.
constexpr int kGainAtFullRate = 21;

constexpr int kUnreachableExperience = 999'999'999;
constexpr int kEndlessMoney = 16'777'215;

void SetLabel(std::string_view objectName, std::string text) {
    if (const Ref<SceneObject> label = FindObject(objectName)) label->Get<ui::Text>()->SetText(std::move(text));
}

}  // namespace

REGISTER_COMPONENT(KS_PlayerInfo);

void KS_Rank::Describe(Type<KS_Rank>& type) {
    DESCRIBE_FIELDS(rank_desc, rank_expiriences);
}

void KS_PlayerItem::Describe(Type<KS_PlayerItem>& type) {
    DESCRIBE_FIELDS(item_name, item_Idx, item_upgradeLevel);
}

void KS_PlayerInfo::Describe(Type<KS_PlayerInfo>& type) {
    type.Order(-100);
    DESCRIBE_FIELDS(RankList, itemList, tierList, BattleRefuelPrice, isModerator, _nickName, _kills, _playerLevel);
    DESCRIBE_OPERATIONS(LoadNetworkProfile, SetScene, StartScene, OnSceneInitial, OnGetPremiumAccount, ResetMainUI);
    DESCRIBE_PROPERTIES(FakeRating, DeltaRating);
}

void KS_PlayerInfo::OnCreate() {
    PublishForTheRun(instance, *this);
}

// Searches from the top so that the highest rank reached wins: with thresholds 0, 100 and 300, an
// experience of 250 gives level 1. If not even the first threshold is reached, it returns 0 and
// leaves _playerLevel as it was.
int KS_PlayerInfo::RecalculateLevel(int experience) {
    for (int rank = RankList.Count() - 1; rank >= 0; --rank) {
        if (RankList[rank].rank_expiriences <= experience) {
            _playerLevel = rank;
            return rank;
        }
    }
    return 0;
}

// From the last rank this gives RankList.Count(), one past the table; GetRankExpiriences clamps
// such an index back to the last rank.
int KS_PlayerInfo::GetNextLevel(int level) const {
    return math::Clamp(level + 1, level, RankList.Count());
}

bool KS_PlayerInfo::IsMoreForThisLevel(int level, int experience) const {
    return level < RankList.Count() && RankList[level].rank_expiriences < experience;
}

int KS_PlayerInfo::GetRankExpiriences(int rank) const {
    return RankList[math::Clamp(rank, 0, RankList.Count() - 1)].rank_expiriences;
}

int KS_PlayerInfo::GetRankExpirincesNeed(int rank) const {
    return RankList.empty() || rank >= RankList.Count() ? kUnreachableExperience : GetRankExpiriences(rank);
}

ui::Sprite KS_PlayerInfo::GetRankIconSprite(int rank) const {
    return ui::Sprite::Find(fmt::format("RankIco/Rank{}", rank));
}

int KS_PlayerInfo::GetTierFromLevel() const {
    const int tier = GetTierFromLevel(_playerLevel);
    log::Info(fmt::format("My tier = {}", tier));
    return tier;
}

int KS_PlayerInfo::GetTierFromLevel(int level) const {
    int tier = 1;
    // Thresholds must ascend, since the first one above the level ends the count. With the default
    // 5 and 11, level 4 is tier 1, level 5 is tier 2 and level 11 is tier 3.
    for (const int threshold : tierList) {
        if (level < threshold) break;
        ++tier;
    }
    return tier;
}

float KS_PlayerInfo::Metalevel() {
    // Read from the store once and then kept. If nothing has been saved, the player level at that
    // first read is used, and later level changes do not alter it.
    if (!metalevel) metalevel = store::GetFloat(MetalevelKey, static_cast<float>(_playerLevel));
    return *metalevel;
}

void KS_PlayerInfo::SetMetalevel(float value) {
    metalevel = std::min<float>(value, MAXMETAL);
    store::SetFloat(MetalevelKey, *metalevel);
}

float KS_PlayerInfo::MetalevelGetLastKD() const {
    return store::GetFloat(LastKDKey, 1);
}

void KS_PlayerInfo::SetMetalevelGetLastKD(float ratio) {
    store::SetFloat(LastKDKey, ratio);
}

int KS_PlayerInfo::FakeRating() const {
    return store::GetInt(kRatingKey);
}

void KS_PlayerInfo::SetFakeRating(int rating) {
    store::SetInt(kRatingKey, rating);
}

int KS_PlayerInfo::DeltaRating() const {
    return store::GetInt(kDeltaRatingKey);
}

void KS_PlayerInfo::SetDeltaRating(int delta) {
    store::SetInt(kDeltaRatingKey, delta);
}

void KS_PlayerInfo::ChangeRating(bool KillOrDeath) {
    // Up to 2000 there is no damping. At 3000 the excess is 1000 and the factor a half, so a kill
    // gives 2.5, truncated to 2, and a death costs 1. At 4000 the factor is a third: a kill gives
    // 1 and a death costs nothing.
    const auto excess = static_cast<float>(std::max(FakeRating(), kDampedRating) - kDampedRating);
    const float damping = 1 / (excess / kDampingSpan + 1);
    int step = math::TruncateToInt((KillOrDeath ? kRatingForKill : kRatingForDeath) * damping);
    // Losses are not halved. Integer division turns a step of 5 into 2 and a step of 1 into 0.
    if (step > 0 && DeltaRating() >= kGainAtFullRate) step /= 2;

    SetFakeRating(FakeRating() + step);
    SetDeltaRating(DeltaRating() + step);
    if (FakeRating() < kLowestRating) {
        // Falling below the floor also clears the accumulated change, so earlier gains and losses
        // no longer count towards the halving of gains.
        SetFakeRating(kLowestRating);
        SetDeltaRating(0);
    }
    log::Info(
        fmt::format("<color=green>New Fake Rating = {}, Delta Fake Rating = {}</color>", FakeRating(), DeltaRating()));
}

void KS_PlayerInfo::AddConsumables(std::string_view item, int count) {
    if (item == item_ids::kRepairKit) SetConsumables(count, 0);
}

int KS_PlayerInfo::GetMoney(int /*type*/) const {
    return kEndlessMoney;
}

void KS_PlayerInfo::AddMoney(int count, int type) {
    // Summing as double keeps two large ints from overflowing before SetMoney applies its upper
    // limit.
    SetMoney(math::TruncateToInt(static_cast<double>(_money[type]) + count), type);
}

void KS_PlayerInfo::SetMoney(int count, int type) {
    _money[type] = std::min(count, KS_MAXMONEY);
}

void KS_PlayerInfo::AddBuyedItem(const std::string& item, int modify) {
    // A value of 0 or less is not recorded, because FindBuyedItem answers 0 for an item that was
    // not bought.
    if (modify > 0) AddItem(item, item, modify);
}

void KS_PlayerInfo::AddItem(const std::string& itemIdx, const std::string& itemName, int modify) {
    itemList.Add({itemName, itemIdx, modify});
}

int KS_PlayerInfo::FindBuyedItem(std::string_view item) const {
    for (const KS_PlayerItem& bought : itemList) {
        if (bought.item_Idx == item || bought.item_name == item) return bought.item_upgradeLevel;
    }
    return 0;
}

std::string KS_PlayerInfo::GetLastEquip() const {
    return GlobalSettings::DatabaseMode == DatabaseMode::OFFLINE ? std::string() : Kostyl::profile_from_json().smx;
}

void KS_PlayerInfo::SetScene() {
    cScene = scenes::CurrentName();
    // The label pMoney_int serves as the sign that the older hangar is present; without it nothing
    // is filled.
    if (!Utilities::IsMainMenu() || !FindObject("pMoney_int")) return;

    const int nextThreshold = GetRankExpiriences(GetNextLevel(_playerLevel));
    SetLabel("pMoney_int", std::to_string(_money[KS_STANDARTMONEYTYPE]));
    SetLabel("pGold_int", std::to_string(_money[KS_GOLDMONEYTYPE]));
    SetLabel("RankName", GetRankDesc(_playerLevel));
    SetLabel("pNickName", _nickName);
    SetLabel("Kills_int", std::to_string(_kills));
    SetLabel("pLevel_int", std::to_string(_playerLevel));
    SetLabel("pExpi_int", fmt::format("{}/{}", _kills, nextThreshold));
    if (const Ref<SceneObject> barObject = FindObject("ExpiriencesBar")) {
        const Ref<ui::ScrollBar> bar = barObject->Get<ui::ScrollBar>();
        // The minimum of 1 avoids a division by zero when the next threshold is 0.
        bar->share = static_cast<float>(_kills) / static_cast<float>(std::max(nextThreshold, 1));
        bar->SetValue(0);
    }
}

Ref<SceneObject> KS_PlayerInfo::GetGlobalPlayer() const {
    for (const Ref<SceneObject>& player : FindAllWithTag("Player")) {
        log::Info("Player Found is: " + player->Name());
        const Ref<VehShip> vehicle = player->Get<VehShip>();
        if (vehicle && vehicle->_isGlobalPlayer) return player;
    }
    return nullptr;
}

Ref<SceneObject> KS_PlayerInfo::SceneView_GetObject(std::string_view name) {
    return FindObject(name);
}

void KS_PlayerInfo::LoadNetworkProfile() const {
    if (_needToresetProfile) log::Info("LoadNetworkProfile()");
}

}  // namespace vantorra
