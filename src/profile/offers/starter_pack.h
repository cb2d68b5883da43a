#pragma once

#include "menu/menu_fwd.h"
#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {
class BoosterPanelItem;

// The starter pack, on offer once, for a day from the first visit to the menu by the device's clock.
class TimePackManager : public Component {
public:
    static constexpr const char* FirstShowTimeKey = "FirstShowTimeKey";
    static constexpr const char* SpecialDealKey = "SpecialDealKey";
    static constexpr const char* SpecialDealUsedKey = "SpecialDealUsedKey";
    static inline Ref<TimePackManager> Instance;

    int durationInHours = 24;
    int softReward = 5000;
    int hardReward = 150;
    Ref<BoosterPanelItem> booster;
    Ref<SceneObject> StarterPackWindow;
    Ref<SceneObject> timerWindowObject;
    Ref<ui::Text> timerWindow;
    bool SpecialDealIsActive = false;

    // With `onlyCheck` an offer that has never started is not started.
    void CheckTimePack(bool onlyCheck);
    // The time left. Reading it is what ends an offer that has run out.
    Duration Timer();
    std::string TimerText();
    static bool SpecialDealUsed();
    static void SetSpecialDealUsed(bool used);

    void UpdateStateTimePack(bool active) { timerWindowObject->SetActive(active); }
    void OpenStarterPackage() { StarterPackWindow->SetActive(true); }
    void CloseStarterPack() { StarterPackWindow->SetActive(false); }
    void TakeStarterPack();
    void Reset();

    static void Describe(Type<TimePackManager>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void StartOffer();
    void SetRunning(bool running);

    DateTime firstLaunchDate;
    Ref<CurrencyBehaviour> currencyBehaviour;
};

}  // namespace vantorra
