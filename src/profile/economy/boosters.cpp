/*
 * Sells boosters, keeps one of them selected and turns its percentages into the static multipliers
 * SoftMult and ExpMult. A press on an entry goes through Activate, which pays if need be and hands
 * the choice to BoosterManager; the manager unselects the previous entry, saves and sets the
 * multipliers. Entries are told apart by Id, both in the list and in the save, so ids must be
 * unique and stay the same.
 */
#include "profile/economy/boosters.h"

#include "core/player_prefs_extended.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

// Worked out in single precision, which the payouts depend on.
double MultiplierOf(int percent) {
    // 0 gives 1, 50 gives 1.5, and 20 gives about 1.20000005, the nearest float to 1.2.
    return static_cast<float>(percent) / 100 + 1;
}

}  // namespace

REGISTER_COMPONENT(BoosterPanelItem);
REGISTER_COMPONENT(BoosterManager);

void BoosterPanelItem::Describe(Type<BoosterPanelItem>& type) {
    DESCRIBE_FIELDS(costSoft, costHard, costSofttext, costHardtext, boostCredits, boostXP, activeIcon, BoostCreditsText,
                    BoostXPText, BuyPanel, Id, BoostCreditsValue, BoostXPValue, priceCredits, priceRubies);
    DESCRIBE_OPERATIONS(Activate);
    DESCRIBE_PROPERTIES(owned, selected);
}

void BoosterPanelItem::ShowState() {
    BoostCreditsText->SetText(fmt::format("+{}%", BoostCreditsValue));
    BoostXPText->SetText(fmt::format("+{}% XP", BoostXPValue));
    boostCredits->SetActive(BoostCreditsValue != 0);
    boostXP->SetActive(BoostXPValue != 0);

    costSofttext->SetText(std::to_string(priceCredits));
    costHardtext->SetText(std::to_string(priceRubies));
    BuyPanel->SetActive(!owned);
    // A price of 0 hides its label, and an owned booster shows no price at all.
    costSoft->SetActive(!owned && priceCredits != 0);
    costHard->SetActive(!owned && priceRubies != 0);
    activeIcon->SetActive(selected);
}

void BoosterPanelItem::Activate() {
    if (owned) {
        // If the payment fails, nothing changes. A booster just bought is selected at once.
        if (!selected) BoosterManager::Instance->Select(this);
    } else if (Pay()) {
        Unlock(true);
    }
}

// A booster with two prices is sold only for the soft one.
bool BoosterPanelItem::Pay() const {
    // With 500 credits and 20 rubies as prices, 500 of the soft currency is charged; a player who
    // is short of it is refused, not charged rubies instead. With both at 0 the booster is free.
    const CurrencyCost price = priceCredits != 0 ? CurrencyCost{CurrencyType::SOFT, priceCredits}
                                                 : CurrencyCost{CurrencyType::HARD, priceRubies};
    if (price.Cost == 0) return true;
    // SpendCurrency does not check the balance itself, so it is asked for first.
    if (!CurrencyBehaviour::Instance->HaveMoneyForCost(price.Type, price.Cost)) return false;
    CurrencyBehaviour::Instance->SpendCurrency(price.Type, price.Cost);
    return true;
}

void BoosterPanelItem::Unlock(bool select) {
    // Must be set before OnUnlock, whose save lists only the entries marked as owned.
    owned = true;
    BuyPanel->SetActive(false);
    BoosterManager::Instance->OnUnlock();
    if (select) BoosterManager::Instance->Select(this);
}

void BoosterPanelItem::Select() {
    selected = true;
    activeIcon->SetActive(true);
}

void BoosterPanelItem::Unselect() {
    selected = false;
    activeIcon->SetActive(false);
}

void BoosterManager::Describe(Type<BoosterManager>& type) {
    // Before the entries show their state, and before a reward is paid on the menu's arrival.
    type.Order(-75);
    DESCRIBE_FIELDS(items);
    DESCRIBE_PROPERTIES(selectedId);
}

void BoosterManager::OnCreate() {
    Instance = this;
    // The multipliers are static and still hold the values of an earlier manager, so they start
    // again from 1 until Load finds a selected booster.
    SoftMult = 1;
    ExpMult = 1;
    CloudSaveManager::Restored.Add(this, [this] { Load(); });
}

void BoosterManager::UseMultipliersOf(const BoosterPanelItem& item) {
    SoftMult = MultiplierOf(item.BoostCreditsValue);
    ExpMult = MultiplierOf(item.BoostXPValue);
}

// The save is the selected id followed by the owned ones, as in "2,1,2".
void BoosterManager::Load() {
    const std::string saved = PlayerPrefsExtended::GetString(SAVESTRING);
    if (saved.empty()) return;
    List<int> ids;
    for (const std::string& piece : strings::Split(saved, ',')) {
        const std::optional<int> id = strings::TryParseInt(piece);
        // Leaves before selectedId or any entry has been touched, so an unreadable save changes
        // nothing.
        if (!id) return log::Error("The saved boosters cannot be read");
        ids.Add(*id);
    }

    selectedId = ids.front();
    // Drops the selected id, which is not proof of ownership. "-1,1" thus means that booster 1 is
    // owned and none is selected.
    ids.RemoveAt(0);
    for (const Ref<BoosterPanelItem>& item : items) {
        item->owned = ids.Contains(item->Id);
        item->selected = item->Id == selectedId;
        item->ShowState();
        if (item->selected) UseMultipliersOf(*item);
    }
}

void BoosterManager::Save() const {
    std::string saved = std::to_string(selectedId);
    for (const Ref<BoosterPanelItem>& item : items) {
        if (item->owned) saved += fmt::format(",{}", item->Id);
    }
    PlayerPrefsExtended::SetString(SAVESTRING, saved);
}

void BoosterManager::Select(Ref<BoosterPanelItem> item) {
    if (item->Id == selectedId) return;
    for (const Ref<BoosterPanelItem>& other : items) {
        // selectedId still names the previous booster here and may only change after this loop. At
        // the start it is -1, which matches no entry unless one has that id.
        if (other->Id == selectedId) other->Unselect();
    }
    item->Select();
    selectedId = item->Id;
    Save();
    UseMultipliersOf(*item);
}

void BoosterManager::OnUnlock() const {
    // Saved first, so that the snapshot is made with the new booster in the preferences.
    Save();
    CloudSaveManager::CreateNewSnapshot();
}

}  // namespace vantorra
