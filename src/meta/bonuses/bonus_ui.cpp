/*
 * Decides whether a one-time reward is still on offer, fills or hides its row, and keeps in the
 * settings store that it was paid. A plain bonus stores a yes or no under its key, while the bonus
 * for a promoted game stores a text that gains one mark for each rewarded game.
 */
#include "meta/bonuses/bonus_ui.h"

#include "core/player_prefs_extended.h"
#include "menu/widgets/currency_widgets.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"
#include "services/promotion/cross_promo_mgr.h"

namespace vantorra {
namespace {

// The marks of all rewarded games are stored one after another in one text.
std::string MarkOf(const std::string& bundleId) {
    return "cross_" + bundleId;
}

}  // namespace

REGISTER_COMPONENT(BonusUIRow);

void BonusUIRow::Describe(Type<BonusUIRow>& type) {
    DESCRIBE_FIELDS(currencyIcon, currencyCountText);
}

void BonusUIRow::Init(CurrencyType currency, int count) {
    currencyIcon->_currencyType = currency;
    currencyCountText->SetText(std::to_string(count));
}

void BonusUI::Describe(Type<BonusUI>& type) {
    DESCRIBE_FIELDS(row, currencyType, currencyCount, url, prefsKey);
}

bool BonusUI::IsPaid() const {
    return PlayerPrefsExtended::GetBool(prefsKey);
}

void BonusUI::Save() const {
    PlayerPrefsExtended::SetBool(prefsKey, true);
}

void BonusUI::UpdateState() const {
    if (Enabled()) {
        row->Init(currencyType, currencyCount);
    } else {
        row->Object().SetActive(false);
    }
}

void BonusUICrossPromo::Describe(Type<BonusUICrossPromo>& type) {
    type.Base<BonusUI>();
}

std::string BonusUICrossPromo::GetPrefVal() const {
    // Needs a current promotion. Enabled tests for one first, and its && keeps this from running
    // without it.
    return MarkOf(CrossPromoMgr::CurrentPromo->BundleId);
}

bool BonusUICrossPromo::Enabled() const {
    return CrossPromoMgr::CurrentPromo && !strings::Contains(PlayerPrefsExtended::GetString(prefsKey), GetPrefVal());
}

bool BonusUICrossPromo::IsPaid() const {
    return strings::Contains(PlayerPrefsExtended::GetString(prefsKey), MarkOf(CrossPromoInProcess));
}

void BonusUICrossPromo::Save() const {
    // Without this test a repeated call would append the same mark again and the stored text would
    // keep growing.
    if (IsPaid()) return;
    PlayerPrefsExtended::SetString(prefsKey, PlayerPrefsExtended::GetString(prefsKey) + MarkOf(CrossPromoInProcess));
}

}  // namespace vantorra
