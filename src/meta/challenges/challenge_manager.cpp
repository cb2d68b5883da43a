/*
 * Fills the challenge slots and keeps them filled, by the player's level and by a daily clock.
 * Check is the main loop: it waits for verified time, deals anew if a day has passed, fills slots
 * that have opened, and sleeps until the next refresh. Generate and its helpers choose the
 * challenges, while progress and rewards stay with the achievements manager. Slots and refresh
 * time live in the settings store, and Reload reads both again. No dealing happens before Check
 * has set _isInitialized.
 */
#include "meta/challenges/challenge_manager.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "meta/achievements/achievement_template.h"
#include "meta/achievements/achievements_manager.h"
#include "meta/trusted_time.h"
#include "platform/base/json.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace {

using Achievements::AchievementsManager;

Duration RefreshPeriod() {
    return Duration::FromDays(1);
}

// Shows only the part below a day, so Check writes the days in front of it itself.
std::string ClockText(Duration span) {
    return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

// A challenge counts as open until its reward has been taken, so a finished but unclaimed one is
// still open.
bool IsOpen(const ChallengeSlot& slot) {
    return slot.currentAchievement && !slot.currentAchievement->IsCompleted();
}

// A challenge about playing online is only a stopgap for newcomers.
bool NeedsChallenge(const ChallengeSlot& slot) {
    return !slot.currentAchievement || slot.currentAchievement->Template->IsFor(AchievementSignalPVPBattle::kKindName);
}

}  // namespace

void ChallengeSlot::Describe(Type<ChallengeSlot>& type) {
    DESCRIBE_FIELDS(id, levelRequire, forcedAchId);
}

bool ChallengeSlot::CanBeClaimed() const {
    return currentAchievement && currentAchievement->CanTakeReward();
}

REGISTER_COMPONENT(ChallengeManager);

void ChallengeManager::Describe(Type<ChallengeManager>& type) {
    DESCRIBE_FIELDS(slots, starterChallengeForPVPBattles);
    DESCRIBE_OPERATIONS(ForceReset, CheckExp);
    DESCRIBE_PROPERTIES(GetActiveChallenges, GetCompletedChallenges);
}

void ChallengeManager::OnCreate() {
    // When another instance already serves the run, this copy only has that one look at the level
    // again.
    if (!PublishForTheRun(Instance, *this)) Instance->CheckExp();
}

void ChallengeManager::OnFrame() {
    // Carries the trusted time forward between the readings in Check, by real seconds.
    _dateTimer = _dateTimer + Duration::FromSeconds(time::RealDelta());
}

Routine ChallengeManager::Check() {
    for (;;) {
        while (!trusted_time::IsVerified()) {
            co_await NextFrame();
        }
        _dateTimer = *trusted_time::Now();
        // Must come before RefreshIfDue: until it is set Generate returns at once, yet the refresh
        // time would still be stored and the day would pass without new challenges.
        _isInitialized = true;
        RefreshIfDue();
        CheckExp();

        std::string tasks;
        for (const ChallengeSlot& slot : slots) {
            if (slot.currentAchievement) tasks += slot.currentAchievement->GetStatus() + "\n";
        }
        const Duration timeLeft = TimeUntilRefresh();
        log::Warning("<color=yellow>Tasks:</color>\n" + tasks);
        log::Warning(fmt::format("<color=yellow>Until refresh: {}.{}</color>", timeLeft.Days(), ClockText(timeLeft)));
        // Waking a little early does no harm: the next round finds nothing due and waits for the
        // rest.
        co_await RealSeconds(static_cast<float>(timeLeft.TotalSeconds()));
    }
}

void ChallengeManager::RefreshIfDue() {
    // Being due means a negative rest. With a refresh on Monday at 10:00:00, Tuesday at 10:00:01
    // gives minus one second and deals, while 10:00:00 sharp does not yet.
    if (TimeUntilRefresh() >= Duration()) return;
    Generate();
    // Counts the new day from now and not from the missed hour, so after three days away there is
    // one deal and the next follows in 24 hours.
    SetLastRefrashTime(_dateTimer);
    Save();
}

Duration ChallengeManager::TimeUntilRefresh() {
    return LastRefrashTime() + RefreshPeriod() - _dateTimer;
}

std::string ChallengeManager::GetTimerString() {
    // Asking sooner would store the untrusted present as the time of the last refresh.
    if (!_isInitialized) return ClockText({});
    // The rest is negative between falling due and being dealt; the clock then stands at zero.
    return ClockText(std::max(TimeUntilRefresh(), Duration()));
}

DateTime ChallengeManager::LastRefrashTime() {
    // The default DateTime means "not read yet". A text that is missing or can't be parsed gives
    // the same value and so leads to the branch below.
    if (lastRefrashTime == DateTime()) {
        lastRefrashTime = DateTime::TryParse(PlayerPrefsExtended::GetString(LAST_CHALLENGE_TIME)).value_or(DateTime());
    }
    if (lastRefrashTime == DateTime()) {
        log::Error("LastChallengeTime wrong or empty. Set timer to NOW");
        // Starting from now puts the first daily refresh a day ahead. A new player's empty slots
        // are filled by CheckExp instead.
        SetLastRefrashTime(trusted_time::Now().value_or(DateTime::Now()));
    }
    return lastRefrashTime;
}

void ChallengeManager::SetLastRefrashTime(DateTime time) {
    lastRefrashTime = time;
    PlayerPrefsExtended::SetString(LAST_CHALLENGE_TIME, time.ToText());
}

void ChallengeManager::CheckExp() {
    const Ref<CurrencyBehaviour> currencies = CurrencyBehaviour::Instance;
    // Without the currencies the level is unknown, and -1 lies below any requirement of 0 or more,
    // so no slot is dealt.
    CheckLevelUp(currencies ? KS_PlayerInfo::instance->RecalculateLevel(currencies->Amount(CurrencyType::EXPIRIENCE))
                            : -1);
}

bool ChallengeManager::CheckLevelUp(int level) {
    // Nothing can be dealt yet, and saving now could write over slots that have not been loaded.
    if (!_isInitialized) return false;
    bool hasDealt = false;
    for (ChallengeSlot& slot : slots) {
        if (slot.levelRequire > level || !NeedsChallenge(slot)) continue;
        // Each call builds its pool afresh, so a challenge just dealt to one slot is not offered
        // to the next.
        Generate(&slot);
        hasDealt = true;
    }
    if (hasDealt) Save();
    return hasDealt;
}

void ChallengeManager::Generate(ChallengeSlot* targetSlot) {
    if (!_isInitialized) return;
    const int level = KS_PlayerInfo::instance->GetLevel();
    // Built once, before any slot changes, so a full refresh does not offer what is open now. With
    // ten challenges in the list and three of them open, the slots draw from seven, then six, then
    // five.
    Pool pool = FreeChallenges();
    for (ChallengeSlot& slot : slots) {
        if ((targetSlot != nullptr && &slot != targetSlot) || slot.levelRequire > level) continue;
        if (slot.forcedAchId != 0) {
            RestartOrFill(slot, slot.forcedAchId);
        } else if (pool.empty()) {
            log::Error("No free achievements for challenge");
            return;
        } else {
            DealFrom(pool, slot);
        }
        Announce(slot);
    }

    if (AnalyticsBehaviour::Instance->isWasInAnyBattle || slots.empty()) return;
    log::Info("<color=green>Generating first challenge for newbie</color>");
    RestartOrFill(slots.front(), starterChallengeForPVPBattles->id);
    Announce(slots.front());
}

ChallengeManager::Pool ChallengeManager::FreeChallenges() const {
    Pool pool = AchievementsManager::Instance->GetChallengeList();
    for (const ChallengeSlot& slot : slots) {
        // Claimed challenges stay in the pool and can be dealt again, which is why DealFrom clears
        // their progress.
        if (IsOpen(slot)) pool.Remove(slot.currentAchievement->Template);
    }
    return pool;
}

// The pool must not be empty; Generate tests that first. Taking the drawn template out keeps two
// slots of one deal from getting the same challenge.
void ChallengeManager::DealFrom(Pool& pool, ChallengeSlot& slot) {
    const int drawn = Random().Range(0, pool.Count());
    slot.currentAchievement = AchievementsManager::Instance->GetOrCreateAchievement(pool[drawn]);
    slot.currentAchievement->Clear();
    pool.RemoveAt(drawn);
}

void ChallengeManager::RestartOrFill(ChallengeSlot& slot, int templateId) {
    if (slot.currentAchievement) {
        // A forced slot keeps its challenge at each refresh and only starts it over.
        slot.currentAchievement->Clear();
    } else {
        slot.currentAchievement = AchievementsManager::Instance->GetOrCreateAchievement(templateId);
    }
}

void ChallengeManager::Announce(const ChallengeSlot& slot) {
    log::Warning(
        fmt::format("<color=yellow>Added challenge [{}]: {}</color>", slot.id, slot.currentAchievement->GetStatus()));
    // Makes the next IsSomethingNew answer true.
    listRefreshed = true;
}

ChallengeSlot* ChallengeManager::FindSlot(int slotId) {
    for (ChallengeSlot& slot : slots) {
        if (slot.id == slotId) return &slot;
    }
    return nullptr;
}

bool ChallengeManager::IsActiveChallenge(const Achievements::AchievementTemplate& challenge) const {
    return std::any_of(slots.begin(), slots.end(), [&challenge](const ChallengeSlot& slot) {
        // Compares the template object itself, and a challenge already claimed still counts while
        // it sits in its slot.
        return slot.currentAchievement && slot.currentAchievement->Template.Get() == &challenge;
    });
}

int ChallengeManager::GetActiveChallenges() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), IsOpen));
}

int ChallengeManager::GetCompletedChallenges() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), std::mem_fn(&ChallengeSlot::CanBeClaimed)));
}

// Compares ids, not places in the list, and does not ask whether the slot itself can be claimed.
// With slots 1 and 3 waiting, it is true for 1 and 2 and false for 3.
bool ChallengeManager::IsFirsForClame(int slotId) const {
    return std::none_of(slots.begin(), slots.end(),
                        [slotId](const ChallengeSlot& slot) { return slot.id < slotId && slot.CanBeClaimed(); });
}

bool ChallengeManager::IsSomethingNew() {
    const bool hasUnseenList = listRefreshed || (firstShow && GetActiveChallenges() >= 1);
    // Any change in the number of claimable rewards is news, a drop as well: going from 0 to 1
    // answers true once, and claiming that one answers true once more.
    if (!hasUnseenList && lastAvailableRewards == GetCompletedChallenges()) return false;
    listRefreshed = false;
    firstShow = false;
    lastAvailableRewards = GetCompletedChallenges();
    return true;
}

void ChallengeManager::Save() const {
    ValueList stored;
    for (const ChallengeSlot& slot : slots) {
        // Empty slots are left out, so the text holds pairs of slot id and challenge id for filled
        // ones only.
        if (!slot.currentAchievement) continue;
        stored.emplace_back(ValueTable{{"slotId", slot.id}, {"achId", slot.currentAchievement->id}});
    }
    PlayerPrefsExtended::SetString(SAVESTRING, json::Write(stored));
    log::Warning(fmt::format("<color=yellow>Saved {} challenges</color>", stored.size()));

    // Dealing clears progress, which must be stored together with the slots.
    if (AchievementsManager::Instance->IsNeedToSave()) AchievementsManager::Instance->Save();
}

void ChallengeManager::Load() {
    const std::string saved = PlayerPrefsExtended::GetString(SAVESTRING);
    if (saved.empty()) return;
    // An error partway leaves the slots read so far filled and the rest as they were.
    try {
        const Value document = json::Parse(saved);
        for (const Value& stored : document.AsList()) {
            LoadSlot(stored.AsTable().Get("slotId").AsInt(), stored.AsTable().Get("achId").AsInt());
        }
        log::Warning(fmt::format("<color=yellow>Loaded {} challenges</color>", document.AsList().size()));
    } catch (const std::runtime_error& error) {
        log::Error(fmt::format("Load challenges from Json {}", error.what()));
    }
}

void ChallengeManager::LoadSlot(int slotId, int achId) {
    const Ref<Achievements::AchievementBase> challenge = AchievementsManager::Instance->GetOrCreateAchievement(achId);
    ChallengeSlot* slot = FindSlot(slotId);
    if (slot == nullptr) throw NullReferenceError(fmt::format("there is no slot {}", slotId));
    // Progress is kept here, unlike in DealFrom, because this challenge is being resumed.
    slot->currentAchievement = challenge;
    log::Warning(fmt::format("<color=yellow>Loaded challenge [{}]: {}</color>", slotId, challenge->GetStatus()));
}

void ChallengeManager::Reload() {
    for (ChallengeSlot& slot : slots) {
        // Load touches only the slots named in the stored text, so the others would otherwise keep
        // their old challenge.
        slot.currentAchievement = nullptr;
    }
    lastRefrashTime = DateTime();
    Load();
    // The old loop may be asleep until the former refresh time. Left alone, it would run beside
    // the new one.
    _check.Stop();
    _check = StartRoutine(Check());
}

}  // namespace vantorra
