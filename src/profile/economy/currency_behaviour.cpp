/*
 * Holds the player's currencies, experience among them, and stores each amount in the preferences
 * under its type's name. Amounts set through SetValue are clamped and written at once, so there is
 * no separate step for saving. At the start the stored amounts are loaded first and the player's
 * level is then worked out from the experience; reading amounts from JSON ends the same way.
 */
#include "profile/economy/currency_behaviour.h"

#include <limits>

#include "core/helpers/json_extender.h"
#include "core/player_prefs_extended.h"
#include "profile/ks_player_info.h"

namespace vantorra {

void Currency::Describe(vantorra::Type<Currency>& type) {
    DESCRIBE_FIELDS(Icon, Type, Color, _value);
}

std::string Currency::Key() const {
    return "Currency." + ToString(Type);
}

// Takes 64 bits so that a sum beyond the range of int arrives whole and can be clamped: 2147483657
// is stored as 2147483647, and -20 as 0.
void Currency::SetValue(std::int64_t value) {
    _value = static_cast<int>(math::Clamp(value, 0, std::numeric_limits<int>::max()));
    Save();
}

void Currency::Save() const {
    PlayerPrefsExtended::SetInt(Key(), _value);
}

void Currency::Load() {
    // Without a stored amount the currency keeps the value it was set up with. A stored one passes
    // through SetValue, so it is clamped and written back.
    if (PlayerPrefsExtended::HasKey(Key())) SetValue(PlayerPrefsExtended::GetInt(Key()));
}

REGISTER_COMPONENT(CurrencyBehaviour);

void CurrencyBehaviour::Describe(Type<CurrencyBehaviour>& type) {
    // The amounts and the level are known before anything else starts.
    type.Order(-95);
    DESCRIBE_FIELDS(Currencies);
    DESCRIBE_OPERATIONS(ClearMoney, LoadLastValues, AddCurrency);
    DESCRIBE_PROPERTIES(GetCurrencyInDictonary);
}

void CurrencyBehaviour::OnCreate() {
    if (Instance) {
        // The first instance stays and a later one removes itself, so the amounts have a single
        // holder.
        Destroy(this);
    } else {
        Instance = this;
    }
}

void CurrencyBehaviour::OnStart() {
    LoadLastValues();
    RecalculatePlayerLevel();
}

void CurrencyBehaviour::RecalculatePlayerLevel() {
    const Currency* experience = GetCurency(CurrencyType::EXPIRIENCE);
    if (KS_PlayerInfo::instance && experience != nullptr)
        KS_PlayerInfo::instance->RecalculateLevel(experience->Value());
}

// The pointer leads into Currencies and must not be kept over a change of that list. It is null
// for a type without an entry, which callers have to test.
Currency* CurrencyBehaviour::GetCurency(CurrencyType currency) {
    for (Currency& candidate : Currencies) {
        if (candidate.Type == currency) return &candidate;
    }
    return nullptr;
}

int CurrencyBehaviour::Amount(CurrencyType currency) {
    const Currency* held = GetCurency(currency);
    return held != nullptr ? held->Value() : 0;
}

void CurrencyBehaviour::AddCurrency(CurrencyType currency, int amount) {
    if (Currency* held = GetCurency(currency)) held->AddValue(amount);
}

void CurrencyBehaviour::SpendCurrency(CurrencyType currency, int amount) {
    Currency* held = GetCurency(currency);
    if (held == nullptr) return;
    // Widened before the sign is changed, since the lowest int has no positive counterpart in 32
    // bits.
    held->AddValue(-static_cast<std::int64_t>(amount));
    log::Info(fmt::format("{} spend {}", ToString(currency), amount));
}

bool CurrencyBehaviour::HaveMoneyForCost(CurrencyType currency, int cost) {
    const Currency* held = GetCurency(currency);
    // A currency without an entry cannot pay for anything, not even a cost of 0.
    return held != nullptr && held->Value() >= cost;
}

void CurrencyBehaviour::ClearMoney() {
    for (Currency& currency : Currencies) {
        currency.ClearMoney();
    }
}

void CurrencyBehaviour::LoadLastValues() {
    for (Currency& currency : Currencies) {
        currency.Load();
    }
}

// Has the same form that LoadCurrencyFromJson reads, with the type's name as the key.
ValueTable CurrencyBehaviour::GetCurrencyInDictonary() const {
    ValueTable amounts;
    for (const Currency& currency : Currencies) {
        amounts[ToString(currency.Type)] = currency.Value();
    }
    return amounts;
}

void CurrencyBehaviour::LoadCurrencyFromJson(std::string_view text) {
    try {
        const Value document = json::Parse(text);
        for (const auto& [name, amount] : document.AsTable()) {
            const std::optional<CurrencyType> type = TryParseEnum<CurrencyType>(name);
            Currency* currency = type ? GetCurency(*type) : nullptr;
            // An unknown name and a known type without an entry are treated alike. The throw ends
            // the loop and is caught below; amounts set before it stay set and stored.
            if (currency == nullptr) throw ParseError(fmt::format("there is no currency \"{}\"", name));
            currency->SetValue(JSONExtender::ToInt32(amount));
        }
    } catch (const std::runtime_error& error) {
        log::Error(fmt::format("Load Currency from Json {}", error.what()));
    }
    // Also runs after an error, because the experience may have been changed before it.
    RecalculatePlayerLevel();
}

}  // namespace vantorra
