#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {

// One of the player's amounts. It never falls below zero, and every change is stored.
class Currency {
public:
    ui::Sprite Icon;
    CurrencyType Type = CurrencyType::SOFT;
    vantorra::Color Color;

    int Value() const { return _value; }
    void SetValue(std::int64_t value);
    void AddValue(std::int64_t delta) { SetValue(_value + delta); }
    void ClearMoney() { SetValue(0); }
    void Save() const;
    // Without a stored amount it keeps the one that it starts with.
    void Load();

    static void Describe(vantorra::Type<Currency>& type);

private:
    std::string Key() const;

    int _value = 0;
};

// The player's currencies, for the whole run. A type that is not among them can be neither added nor spent.
class CurrencyBehaviour : public Component {
public:
    static inline Ref<CurrencyBehaviour> Instance;

    List<Currency> Currencies;

    // Null for a type that is not configured.
    Currency* GetCurency(CurrencyType currency);
    // 0 for a type that is not configured.
    int Amount(CurrencyType currency);
    void AddCurrency(CurrencyType currency, int amount);
    // Never refuses: ask HaveMoneyForCost first.
    void SpendCurrency(CurrencyType currency, int amount);
    bool HaveMoneyForCost(CurrencyType currency, int cost);
    void ClearMoney();
    void LoadLastValues();

    // For the cloud snapshot: the amounts by the names of their types.
    ValueTable GetCurrencyInDictonary() const;
    void LoadCurrencyFromJson(std::string_view text);

    static void Describe(Type<CurrencyBehaviour>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void RecalculatePlayerLevel();
};

}  // namespace vantorra
