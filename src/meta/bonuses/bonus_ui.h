#pragma once

#include "core/currency.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class CurrencyIcon;

// Shows what a bonus pays.
class BonusUIRow : public Component {
public:
    Ref<CurrencyIcon> currencyIcon;
    Ref<ui::Text> currencyCountText;

    void Init(CurrencyType currency, int count);

    static void Describe(Type<BonusUIRow>& type);
};

// A reward that can be taken once.
class BonusUI {
public:
    Ref<BonusUIRow> row;
    CurrencyType currencyType = CurrencyType::SOFT;
    int currencyCount = 0;
    // A path stands for that path on the game's site.
    std::string url;
    std::string prefsKey;

    virtual ~BonusUI() = default;

    // Whether it is on offer.
    virtual bool Enabled() const { return !IsPaid(); }
    virtual bool IsPaid() const;
    // Marks it as paid.
    virtual void Save() const;
    // Fills the row, or hides it. A hidden row stays hidden.
    void UpdateState() const;

    static void Describe(Type<BonusUI>& type);
};

// The reward for installing the promoted game, which can be taken once for each game.
class BonusUICrossPromo : public BonusUI {
public:
    // The bundle id of the game that IsPaid and Save are about.
    std::string CrossPromoInProcess;

    // About the game that is being promoted now.
    bool Enabled() const override;
    std::string GetPrefVal() const;
    bool IsPaid() const override;
    void Save() const override;

    static void Describe(Type<BonusUICrossPromo>& type);
};

}  // namespace vantorra
