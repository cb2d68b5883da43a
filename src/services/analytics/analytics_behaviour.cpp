/*
 * Counts battles as their scenes load, derives the player's progress from the counts and posts
 * events as JSON. A scene load fills one table of parameters according to the kind of scene and
 * sends it through Report, which adds the application version, and AddEvent, which posts it. The
 * counters lie in the player preferences, and the progress flags are worked out from them again
 * after each counted load. Report is static and drops events while no instance is published.
 */
#include "services/analytics/analytics_behaviour.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "meta/achievements/achievement_signals.h"
#include "modes/campaign/campaign.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/scene/type.h"
#include "platform/web/request.h"
#include "services/analytics/ab_test.h"

namespace vantorra {
namespace {

// Places in content/scenes.yaml. The tutorial, between the two kinds of battle, counts as neither.
constexpr int kConnectionScene = 1;
constexpr int kMenuScene = 2;
constexpr int kFirstOnlineMap = 3;
constexpr int kLastOnlineMap = 7;
// This range has no upper end: a scene added after 9 counts as a solo battle too.
constexpr int kFirstSoloBattle = 9;

// A player is a newcomer until this many online battles.
constexpr int kBattlesOfNewcomer = 4;

std::string MissionIndex() {
    const Ref<CampaginManager> campaign = CampaginManager::Instance;
    // The selected chapter may lie outside the list, so it is checked before the mission is asked
    // for; otherwise the index is empty.
    const bool hasChapter = campaign && campaign->chapterSettings.HasIndex(campaign->currentChapterSelect);
    return hasChapter ? campaign->GetMissionIndex() : std::string();
}

void CountBattle(const char* counterKey, ValueTable& parameters) {
    // The counter rises before it is read, so the event includes the battle now loading: with 2
    // online and 3 solo battles behind the player, a new online one reports 3, 3 and a BattleCount
    // of 6.
    PlayerPrefsExtended::SetInt(counterKey, PlayerPrefsExtended::GetInt(counterKey) + 1);
    const int online = PlayerPrefsExtended::GetInt(AnalyticsBehaviour::BattlesPVPLoadedKey);
    const int solo = PlayerPrefsExtended::GetInt(AnalyticsBehaviour::BattlesPVELoadedKey);
    parameters["BattleCount"] = online + solo;
    parameters[AnalyticsBehaviour::BattlesPVPLoadedKey] = online;
    parameters[AnalyticsBehaviour::BattlesPVELoadedKey] = solo;
}

const char* EventOf(MissionResult result) {
    if (result == MissionResult::won) return "MissionWon";
    // Any result other than won and dead is reported as failed.
    return result == MissionResult::dead ? "MissionDead" : "MissionFailed";
}

}  // namespace

REGISTER_COMPONENT(AnalyticsBehaviour);

void AnalyticsBehaviour::Describe(Type<AnalyticsBehaviour>& type) {
    type.Order(-50);
    DESCRIBE_FIELDS(_analyticsId);
    DESCRIBE_OPERATIONS(UpdateProgressStatus);
    DESCRIBE_PROPERTIES(isStillNewbie, isWasInAnyBattle);
}

void AnalyticsBehaviour::OnCreate() {
    if (!PublishForTheRun(Instance, *this)) return;
    // The times to the first loads are measured from here.
    awakeTime = DateTime::Now();
    // No load is reported for the first scene, which need not be the preloader.
    UpdateProgressStatus();
}

void AnalyticsBehaviour::OnStart() {
    if (_analyticsId.empty()) throw NullReferenceError("Please enter project id for analytics");
    Report(ANALYTICS_LOAD_LEVEL_EVENT, {{ANALYTICS_LEVEL_NAME_EVENT, scenes::CurrentName()}});
    // It needs no parameters of its own, as Report adds the version under this same name.
    Report(ANALYTICS_VERSION_EVENT);
}

void AnalyticsBehaviour::OnSceneLoaded(int buildIndex) {
    // A duplicate that went on would count and report the same battle a second time.
    if (Instance != this) return;
    ValueTable parameters{{ANALYTICS_LEVEL_NAME_EVENT, scenes::CurrentName()},
                          {"AB", ABTest::Instance ? ABTest::Instance->currentNumber : 0}};
    AddTimeToFirstLoad(parameters, buildIndex);
    if (buildIndex >= kFirstOnlineMap && buildIndex <= kLastOnlineMap) {
        CountBattle(BattlesPVPLoadedKey, parameters);
        AchievementSignalPVPBattle().Raise();
    } else if (buildIndex >= kFirstSoloBattle) {
        parameters["MissionLoaded"] = MissionIndex();
        CountBattle(BattlesPVELoadedKey, parameters);
    }
    // The table is moved away here, so whatever adds to it must come before.
    Report(ANALYTICS_LOAD_LEVEL_EVENT, std::move(parameters));
    // Must follow CountBattle, so that the flags take in the battle just loaded.
    UpdateProgressStatus();
}

void AnalyticsBehaviour::AddTimeToFirstLoad(ValueTable& parameters, int buildIndex) {
    const double milliseconds = (DateTime::Now() - awakeTime).TotalSeconds() * 1000;
    // The flag is cleared only when the scene matches, so each time goes out once, with the first
    // load of its scene; 12.5 seconds are sent as 12500.
    if (buildIndex == kConnectionScene && std::exchange(firstLoad1, false)) parameters["MainMenuLoaded"] = milliseconds;
    if (buildIndex == kMenuScene && std::exchange(firstLoad2, false)) parameters["LodoutLoaded"] = milliseconds;
}

void AnalyticsBehaviour::UpdateProgressStatus() {
    const int online = PlayerPrefsExtended::GetInt(BattlesPVPLoadedKey);
    // Only online battles end the newcomer's state: 3 leave it true, 4 make it false. The flag
    // below counts solo battles as well.
    isStillNewbie = online < kBattlesOfNewcomer;
    isWasInAnyBattle = online > 0 || PlayerPrefsExtended::GetInt(BattlesPVELoadedKey) > 0;
    log::Info(fmt::format("<color=green>BattlesPVPLoaded = {} and isStillNewbie = {}</color>", online,
                          Value(isStillNewbie).ToText()));
    log::Info(fmt::format("<color=green>isWasInAnyBattle = {}</color>", Value(isWasInAnyBattle).ToText()));
}

void AnalyticsBehaviour::MissionEnd(MissionResult result) {
    // An instance that is not the published one stays silent, so a mission's end is not reported
    // twice.
    if (Instance == this) Report(EventOf(result), {{"Mission", MissionIndex()}});
}

void AnalyticsBehaviour::Report(std::string_view eventName, ValueTable parameters) {
    if (!Instance) return;
    // The table was taken by value, so this does not change the caller's, and it replaces any
    // entry already under that key.
    parameters[ANALYTICS_VERSION_EVENT] = application::Version();
    Instance->AddEvent(eventName, parameters);
}

void AnalyticsBehaviour::AddEvent(std::string_view eventName, const ValueTable& paramsDictionary) {
    // The event's own values sit one level down, under "parameters", so they cannot clash with the
    // "event" key.
    const ValueTable event{{"event", eventName}, {"parameters", paramsDictionary}};
    web::Post("/analytics", json::Write(event), "application/json");
}

}  // namespace vantorra
