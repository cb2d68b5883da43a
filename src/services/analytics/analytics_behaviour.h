#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {

enum class MissionResult { won, dead, failed };

// Sends the game's analytics events, for the whole run. It also counts the battle scenes that have been loaded, from
// which the menus tell how new the player is.
class AnalyticsBehaviour : public Component {
public:
    static constexpr const char* ANALYTICS_KILL_EVENT = "Kill";
    static constexpr const char* ANALYTICS_DEATH_EVENT = "Death";
    static constexpr const char* ANALYTICS_LOAD_LEVEL_EVENT = "LoadLevel";
    static constexpr const char* ANALYTICS_LEVEL_NAME_EVENT = "LevelName";
    static constexpr const char* ANALYTICS_VERSION_EVENT = "Version";
    static constexpr const char* ANALYTICS_CLICK_BUTTON_EVENT = "ClickButton";
    static constexpr const char* ANALYTICS_BUTTON_NAME_EVENT = "Name";
    static constexpr const char* BattlesPVPLoadedKey = "BattlesPVPLoaded";
    static constexpr const char* BattlesPVELoadedKey = "BattlesPVELoaded";

    static inline Ref<AnalyticsBehaviour> Instance;

    std::string _analyticsId = "5d0c7a52-91e4-4b6f-8a37-c2f1e09b64d8";
    // Others only read these two.
    bool isStillNewbie = false;
    bool isWasInAnyBattle = false;

    // Sends the parameters as they are.
    void AddEvent(std::string_view eventName, const ValueTable& paramsDictionary);
    // The usual way to send: adds "Version", and does nothing while there is no instance.
    static void Report(std::string_view eventName, ValueTable parameters = {});
    void MissionEnd(MissionResult result);
    // Works the two flags out from the stored counters.
    void UpdateProgressStatus();

    static void Describe(Type<AnalyticsBehaviour>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnSceneLoaded(int buildIndex) override;

    void AddTimeToFirstLoad(ValueTable& parameters, int buildIndex);

    DateTime awakeTime;
    bool firstLoad1 = true;
    bool firstLoad2 = true;
};

}  // namespace vantorra
