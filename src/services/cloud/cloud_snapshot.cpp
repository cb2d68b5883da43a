// The snapshot's format: one flat JSON object of texts.
#include "core/player_prefs_extended.h"
#include "meta/achievements/older/achievement_system.h"
#include "modes/campaign/campaign.h"
#include "platform/base/json.h"
#include "platform/base/strings.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/player_inventory.h"
#include "profile/player_name.h"
#include "services/analytics/analytics_behaviour.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

using Prefs = PlayerPrefsExtended;

// Decides how StoredText turns a setting into text and how Apply turns it back; a LastReward of 3
// travels as the text 3. Changing the kind of an existing member changes how snapshots already
// stored are read.
enum class Kind { Text, Int, Bool };
// Always writes a member even when its key was never set, so a restore then sets that key on the
// other device. IfSet leaves such a member out.
enum class Written { Always, IfSet };

// A member that is simply the settings key of the same name.
struct Member {
    std::string key;
    Kind kind;
    Written written;
};

constexpr const char* kHangarSlotsKey = "hangar_slots";

// In the order in which they are written, after the counter and the five members that their owners make.
List<Member> PlainMembers() {
    using enum Kind;
    using enum Written;
    // One list serves both GrabJsonData and ApplyMembers, so a member added here is saved and
    // restored without further code.
    List<Member> members{
        {"LastRewardTime", Text, Always},        {"LastReward", Int, Always},
        {"FirstShowTimeKey", Text, Always},      {"SpecialDealKey", Bool, Always},
        {"SpecialDealUsedKey", Bool, Always},    {"DisableForcedAds", Bool, Always},
        {"DoubleAmount", Bool, Always},          {"current_upgrades", Text, Always},
        {"twitter_rewarded", Bool, IfSet},       {"facebook_rewarded", Bool, IfSet},
        {"glimmerfall_rewarded", Bool, IfSet},   {"rewarded_rate_us", Bool, IfSet},
        {"mail_rewarded", Bool, IfSet},          {"cross_promo", Text, IfSet},
        {"cross_promo_process", Text, Always},   {"rewarded_bonuses", Bool, IfSet},
        {"tell_a_friend_rewarded", Bool, IfSet}, {"FirstNickChanged", Bool, IfSet},
        {"newAchievements", Text, IfSet},        {"Challenges", Text, IfSet},
        {"LastChallengeTime", Text, IfSet},      {"Boosters", Text, IfSet},
    };
    // Chapter keys come from the campaign's settings, so CampaginManager must exist before a
    // snapshot is made or applied. Progress for a chapter that this device does not list is not
    // read.
    for (const ChapterSettings& chapter : CampaginManager::Instance->chapterSettings) {
        members.Add({chapter.ProgressKey(), Text, IfSet});
    }
    members.Add({AnalyticsBehaviour::BattlesPVELoadedKey, Int, Always});
    members.Add({AnalyticsBehaviour::BattlesPVPLoadedKey, Int, Always});
    return members;
}

std::string StoredText(std::string_view key, Kind kind) {
    switch (kind) {
        case Kind::Int: return std::to_string(Prefs::GetInt(key));
        case Kind::Bool: return Value(Prefs::GetBool(key)).ToText();
        default: return Prefs::GetString(key);
    }
}

void Apply(std::string_view key, Kind kind, const ValueTable& data) {
    // A member missing from the snapshot leaves the device's setting as it is instead of resetting
    // it.
    if (!data.Contains(key)) return;
    const std::string text = data.Get(key).ToText();
    switch (kind) {
        case Kind::Int: Prefs::SetInt(key, strings::ParseInt(text)); break;
        case Kind::Bool: Prefs::SetBool(key, strings::ParseBool(text)); break;
        case Kind::Text: Prefs::SetString(key, text); break;
    }
}

// Hands the parts made by their owners back to them first, then writes the plain settings. An
// exception stops it midway without undoing anything. The member delta_save is not applied here:
// whoever started the restore sets the counter.
void ApplyMembers(const ValueTable& data) {
    if (const Value* text = data.Find("achievements"))
        AchievementSystem::Instance->LoadAchivementsFromJson(text->ToText());
    if (const Value* text = data.Find("currency")) CurrencyBehaviour::Instance->LoadCurrencyFromJson(text->ToText());
    if (const Value* text = data.Find("items")) PlayerInventory::Instance->LoadItemsFromJson(text->ToText());
    // The snapshot calls this member hslots while the setting is hangar_slots, so it cannot go
    // through PlainMembers, which uses one name for both.
    if (const Value* text = data.Find("hslots")) Prefs::SetInt(kHangarSlotsKey, strings::ParseInt(text->ToText()));
    if (const Value* text = data.Find("name")) PlayerName::Instance->SetName(text->ToText(), false);
    for (const Member& member : PlainMembers()) {
        Apply(member.key, member.kind, data);
    }
}

void LetOwnersReadAgain() {
    CloudSaveManager::Restored.Raise();
    AnalyticsBehaviour::Instance->UpdateProgressStatus();
}

}  // namespace

// Achievements, currency and items are each written to JSON on their own and stored as text, which
// keeps the snapshot flat and lets each owner get its own text back. The counter is taken as it
// stands at the call: GPServicesSaveLoad raises it beforehand, KeyValueSaveClient afterwards.
std::string CloudSaveManager::GrabJsonData() {
    ValueTable snapshot{
        {"delta_save", std::to_string(DeltaSave())},
        {"achievements", json::Write(AchievementSystem::Instance->GetAchievementsInDictonary())},
        {"currency", json::Write(CurrencyBehaviour::Instance->GetCurrencyInDictonary())},
        {"items", json::Write(PlayerInventory::Instance->GetItemsInDictonary())},
        {"hslots", StoredText(kHangarSlotsKey, Kind::Int)},
        {"name", PlayerName::Instance->Name()},
    };
    for (const auto& [key, kind, written] : PlainMembers()) {
        if (written == Written::Always || Prefs::HasKey(key)) snapshot[key] = StoredText(key, kind);
    }
    return json::Write(snapshot);
}

void CloudSaveManager::LoadDataFromSnapshot(const ValueTable& data) {
    try {
        ApplyMembers(data);
    } catch (const std::exception&) {
        // What was applied before the faulty member must not be overwritten by its owner's older copy.
        LetOwnersReadAgain();
        // Passed on so that the caller can react: KeyValueSaveClient then leaves the counter alone
        // and stays unsynchronised.
        throw;
    }
    LetOwnersReadAgain();
    log::Info("Load save cloud complete");
}

// Follows the IfSet rule for a single key: an unset one adds no member.
void CloudSaveManager::TrySetBoolToDict(std::string_view name, ValueTable& dict) {
    if (Prefs::HasKey(name)) dict[name] = StoredText(name, Kind::Bool);
}

void CloudSaveManager::TrySetStringToDict(std::string_view name, ValueTable& dict) {
    if (Prefs::HasKey(name)) dict[name] = StoredText(name, Kind::Text);
}

void CloudSaveManager::TrySetBoolToPrefs(std::string_view name, const ValueTable& data) {
    Apply(name, Kind::Bool, data);
}
void CloudSaveManager::TrySetStringToPrefs(std::string_view name, const ValueTable& data) {
    Apply(name, Kind::Text, data);
}

}  // namespace vantorra
