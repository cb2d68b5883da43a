/*
 * Runs a one-time offer from a stored start time and two stored flags, so its state outlives the
 * run. OnCreate calls CheckTimePack, which starts or restores the offer; OnFrame then refreshes
 * the countdown, and Timer closes the offer at zero. TakeStarterPack sets the used flag. An offer
 * that ran out has no such flag: it stays shut because its start time remains stored beside a
 * cleared running flag.
 */
#include "profile/offers/starter_pack.h"

#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/text.h"
#include "profile/economy/boosters.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {

REGISTER_COMPONENT(TimePackManager);

void TimePackManager::Describe(Type<TimePackManager>& type) {
    DESCRIBE_FIELDS(durationInHours, softReward, hardReward, booster, StarterPackWindow, timerWindowObject,
                    timerWindow);
    DESCRIBE_OPERATIONS(OpenStarterPackage, CloseStarterPack, TakeStarterPack, Reset);
    DESCRIBE_PROPERTIES(SpecialDealIsActive);
}

void TimePackManager::OnCreate() {
    Instance = this;
    currencyBehaviour = Find<CurrencyBehaviour>();
    CheckTimePack(false);
}

void TimePackManager::OnFrame() {
    if (StarterPackWindow->IsActiveSelf() && SpecialDealIsActive) timerWindow->SetText(TimerText());
}

bool TimePackManager::SpecialDealUsed() {
    return PlayerPrefsExtended::GetBool(SpecialDealUsedKey);
}

void TimePackManager::SetSpecialDealUsed(bool used) {
    PlayerPrefsExtended::SetBool(SpecialDealUsedKey, used);
}

// Keeps the field, the stored flag and the countdown panel in step; setting the field alone would
// leave the other two behind.
void TimePackManager::SetRunning(bool running) {
    SpecialDealIsActive = running;
    PlayerPrefsExtended::SetBool(SpecialDealKey, running);
    UpdateStateTimePack(running);
}

void TimePackManager::CheckTimePack(bool onlyCheck) {
    if (SpecialDealUsed()) return;
    const std::string start = PlayerPrefsExtended::GetString(FirstShowTimeKey);
    if (start.empty()) {
        if (!onlyCheck) StartOffer();
    } else if (const std::optional<DateTime> date = DateTime::TryParse(start)) {
        SpecialDealIsActive = PlayerPrefsExtended::GetBool(SpecialDealKey);
        firstLaunchDate = *date;
    } else {
        // Without the unreadable start time, the next check with `onlyCheck` false starts the
        // offer afresh.
        PlayerPrefsExtended::DeleteKey(FirstShowTimeKey);
        log::Info("Error. Deleting Key.");
    }
    UpdateStateTimePack(SpecialDealIsActive);
}

void TimePackManager::StartOffer() {
    SetRunning(true);
    firstLaunchDate = DateTime::UtcNow();
    PlayerPrefsExtended::SetString(FirstShowTimeKey, firstLaunchDate.ToText());
    CloudSaveManager::CreateNewSnapshot();
}

Duration TimePackManager::Timer() {
    const Duration left = firstLaunchDate + Duration::FromHours(durationInHours) - DateTime::UtcNow();
    // With 24 hours and a start at 10:00, a reading at 09:00 the next day leaves 1 hour; at 10:00
    // it leaves 0, which already ends the offer.
    if (left.TotalSeconds() <= 0) {
        log::Info("Starter finished. Killing it.");
        SetRunning(false);
    }
    return left;
}

std::string TimePackManager::TimerText() {
    const Duration left = Timer();
    // Total hours, because the hour part of a duration starts again after a full day: 30 hours
    // must show as 30, not 6.
    return text::Translate("TIME_PACK_FORMAT", math::TruncateToInt(left.TotalHours()), left.Minutes(), left.Seconds());
}

void TimePackManager::TakeStarterPack() {
    SetRunning(false);
    // From here on CheckTimePack returns at once, so the pack cannot start again until Reset.
    SetSpecialDealUsed(true);
    CloseStarterPack();
    currencyBehaviour->AddCurrency(CurrencyType::SOFT, softReward);
    currencyBehaviour->AddCurrency(CurrencyType::HARD, hardReward);
    booster->BuyAndSelectIfNeeded(!BoosterManager::Instance->IsSomethingSelected());
    menu::Tell(text::ToUpper(text::Translate("Reward")), text::Translate("STARTER_CAPTION"));
}

void TimePackManager::Reset() {
    for (const char* key : {FirstShowTimeKey, SpecialDealKey, SpecialDealUsedKey}) {
        PlayerPrefsExtended::DeleteKey(key);
    }
    SpecialDealIsActive = false;
    // The start time is gone, so this starts a new offer at once.
    CheckTimePack(false);
}

}  // namespace vantorra
