#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

struct KS_Rank {
    std::string rank_desc;
    int rank_expiriences = 0;

    static void Describe(Type<KS_Rank>& type);
};

struct KS_PlayerItem {
    std::string item_name;
    std::string item_Idx;
    int item_upgradeLevel = 0;

    static void Describe(Type<KS_PlayerItem>& type);
};

// The player's profile, for the whole run: the level, which is the highest rank that the experience has reached, and
// what matchmaking goes by. It also holds a few counters that only the older screens and the repair kit use.
class KS_PlayerInfo : public Component {
public:
    static constexpr int KS_STANDARTMONEYTYPE = 0;
    static constexpr int KS_GOLDMONEYTYPE = 1;
    static constexpr int KS_MAXMONEY = 1'000'000;
    static constexpr int KS_STANDARTMONEY = 1000;
    static constexpr const char* KS_STANDARTNAME = "Player";
    static constexpr int KS_STATKILLS = 0;
    static constexpr int moneyTransfer = 150;
    static constexpr int MAXMETAL = 17;
    static constexpr const char* LastKDKey = "LastKD";
    static constexpr const char* MetalevelKey = "Metalevel";

    static inline Ref<KS_PlayerInfo> instance;

    // In ascending order; the level is an index into it.
    List<KS_Rank> RankList;
    List<KS_PlayerItem> itemList;
    // The levels at which the next matchmaking tier starts.
    List<int> tierList{5, 11};
    int BattleRefuelPrice = 15;
    std::string lastEquip;
    bool isModerator = false;
    std::string _nickName = KS_STANDARTNAME;
    int _kills = 0;
    int _playerLevel = 1;
    std::string cScene;
    bool _needToresetProfile = false;

    // Level and ranks.
    int GetLevel() const { return _playerLevel; }
    int RecalculateLevel(int experience);
    int GetNextLevel(int level) const;
    bool IsMoreForThisLevel(int level, int experience) const;
    const std::string& GetRankDesc(int rank) const { return RankList[rank].rank_desc; }
    int GetRankExpiriences(int rank) const;
    int GetRankExpiriencesMax() const { return RankList.Count(); }
    // Out of reach for a rank past the table.
    int GetRankExpirincesNeed(int rank) const;
    ui::Sprite GetRankIconSprite(int rank) const;

    // Matchmaking.
    int GetTierFromLevel() const;
    int GetTierFromLevel(int level) const;
    float Metalevel();
    void SetMetalevel(float value);
    float MetalevelGetLastKD() const;
    void SetMetalevelGetLastKD(float ratio);
    int FakeRating() const;
    void SetFakeRating(int rating);
    int DeltaRating() const;
    void SetDeltaRating(int delta);
    // True for a kill.
    void ChangeRating(bool KillOrDeath);

    bool GetModeratorStatus() const { return isModerator; }
    void SetModeratorStatus(bool moderator) { isModerator = moderator; }
    bool GetVIPStatus() const { return true; }

    // Consumables; type 0 is the repair kit.
    int GetConsumables(int type) const { return _consumableCnt[type]; }
    bool CanUseConsumables(int type) const { return _consumableCnt[type] >= 1; }
    void SpendConsumables(int type, int count) { _consumableCnt[type] -= count; }
    void SetConsumables(int count, int index) { _consumableCnt[index] = count; }
    // Sets the count rather than adding to it.
    void AddConsumables(std::string_view item, int count);

    // For the older screens, whose money is no currency and never runs out.
    int GetKills() const { return _kills; }
    int GetMoney(int type) const;
    void AddMoney(int count, int type);
    void SetMoney(int count, int type);
    int GetStatistic(int type) const { return _statistic[type]; }
    void SetStatistic(int type, int count) { _statistic[type] = count; }
    void AddBuyedItem(const std::string& item, int modify);
    void AddItem(const std::string& itemIdx, const std::string& itemName, int modify);
    int FindBuyedItem(std::string_view item) const;
    int GetTransferPrice() const { return moneyTransfer; }
    std::string GetLastEquip() const;
    void SetLastEquip(std::string equipment) { lastEquip = std::move(equipment); }
    // Fills the older hangar's labels, where there are any.
    void SetScene();

    // The local player's vehicle.
    Ref<SceneObject> GetGlobalPlayer() const;
    static Ref<SceneObject> SceneView_GetObject(std::string_view name);

    // A profile that lives on the device has nothing to fetch or send for these.
    void LoadNetworkProfile() const;
    void AddKillRewards(int /*frags*/, int /*money*/) {}
    void StartScene() {}
    void OnSceneInitial() {}
    void OnGetPremiumAccount(bool /*force*/) {}
    void ResetMainUI() {}

    static void Describe(Type<KS_PlayerInfo>& type);

private:
    void OnCreate() override;

    List<int> _money{0, 0};
    List<int> _statistic{0};
    List<int> _consumableCnt{0, 0};
    std::optional<float> metalevel;
};

}  // namespace vantorra
