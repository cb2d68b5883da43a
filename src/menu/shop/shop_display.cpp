/*
 * Redraws the shop for the selected item every time the timed refresh fires. RefreshShop sets the
 * direction: hangar counter, deal notes and level badge first, then a price per button, the
 * captions, and the other ways to unlock. Several steps hide a widget that a later step of the
 * same pass shows again, so their order matters. ShowItemPrice and ShowUpgradePrice decide
 * visibility and whether a button can be pressed, while ShowDeal fills in the store price and the
 * package panel. PadButtons runs at the end because it reads the visibility the others have set.
 */
#include "menu/shop/shop.h"

#include "core/helpers/utilities.h"
#include "menu/menu_support.h"
#include "menu/meta/challenges_window.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/item_selector.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/offers/special_deal.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"

namespace vantorra {
namespace {

// A price of this much means that the item is not sold for that currency.
constexpr int kNotSold = -1;
// Right padding of the button layout while the improve caption is hidden.
constexpr float kButtonPadding = 240;

template <class Widget>
void Show(const Ref<Widget>& widget, bool isShown) {
    widget->Object().SetActive(isShown);
}

template <class Widget>
bool IsShown(const Ref<Widget>& widget) {
    return widget->Object().IsActiveSelf();
}

// A requirement below 1 means none, which lets the 0 that LastCost returns for a missing level
// cost pass. With a requirement of 5, level 4 fails and level 5 passes.
bool HasLevel(int requiredLevel) {
    return requiredLevel < 1 || menu::LevelFromExperience() >= requiredLevel;
}

}  // namespace

void MainMenuUiShopBehaviour::UpdateHangarCounter() {
    const auto& entries = _slider->_scrollViewItems;
    // Switched on up front for the categories that have a counter; the default case switches it
    // off again.
    HangarCounterObject->SetActive(true);
    switch (_slider->SortCategory()) {
        case ItemClass::HANGAR:
            HangarCounter->SetText(text::Translate("helicopter_selector/hangar_color_counter",
                                                   _playerInventory->GetUnlockedHangarSlotsCount(),
                                                   PlayerInventory::MAX_HANGER_SLOT_COUNT));
            // Until the player has been in a battle the counter stays blank, though its object
            // remains active.
            if (!menu::HasBeenInBattle()) HangarCounter->SetText("");
            break;
        case ItemClass::SECONDARYWEAPON: HangarCounter->SetTerm("helicopter_selector/primary_missiles"); break;
        case ItemClass::SHIP: {
            // Counts the entries that are not blocked: 12 entries of which 9 are blocked give 3
            // out of 12.
            const auto owned =
                std::count_if(entries.begin(), entries.end(), [](auto entry) { return !entry->IsBlocked(); });
            HangarCounter->SetText(
                text::Translate("helicopter_selector/helicopters_color_counter", owned, entries.Count()));
            break;
        }
        default: HangarCounterObject->SetActive(false); break;
    }
}

void MainMenuUiShopBehaviour::RefreshShop() {
    UpdateHangarCounter();
    if (!_selector || testDisable) return;

    if (_selector->Offer) {
        // An empty optional means the offer has no level cost, and then both the badge and the
        // other ways to unlock are left alone.
        const std::optional<int> requiredLevel = FindCost(_selector->Offer->GetCosts(), CurrencyType::LEVEL);
        ShowDealNotes();
        // Comes before the prices because ShowUpgradePrice may replace this badge with the level
        // that the aircraft itself needs.
        if (requiredLevel) ShowRequiredLevel(*requiredLevel);
        if (_selector->HaveSelectedItem) return;

        for (const MainMenuUiShopPriceButton& button : _PriceButtons) {
            ShowsUpgrades() ? ShowUpgradePrice(button) : ShowItemPrice(button);
        }
        // Has to precede ShowOtherWaysToUnlock: this hides the improve caption, and a package deal
        // shows it again.
        ShowCaptions();
        if (requiredLevel) ShowOtherWaysToUnlock(*requiredLevel);
    }
    PadButtons();
}

void MainMenuUiShopBehaviour::ShowDealNotes() {
    const KS_Item& item = *_selector->bbItem;
    const bool isInStore = _selector->Offer->AccessType == AccessTypeEnum::IAP && !_selector->HaveSelectedItem;
    // Paint counts as owned only for the current aircraft, so the same paint can still be on offer
    // for another one.
    const bool isOwnedPaint =
        item.IsPaint() && _playerInventory->GetCountItem(menu::PaintId(menu::CurrentShipId(), item)) > 0;
    // The panel waits for ShowDeal to fill it.
    Show(shipSpecialMini, false);
    Show(infoText, isInStore && item.IsPaint() && !isOwnedPaint);
}

// The badge appears only while the level is missing: a requirement of 7 shows at level 5 and hides
// at 7. A negative player level hides it too.
void MainMenuUiShopBehaviour::ShowRequiredLevel(int requiredLevel) {
    const int level = menu::LevelFromExperience();
    if (level < 0 || level >= requiredLevel) {
        HideRequairedLevel();
        return;
    }
    RequiredLevelObject->SetActive(true);
    RequiredLevelIcon->sprite = Utilities::GetRankIcon(requiredLevel);
    ReqiredLevel->SetText(std::to_string(requiredLevel));
}

void MainMenuUiShopBehaviour::HideRequairedLevel() {
    if (RequiredLevelObject->IsActive()) RequiredLevelObject->SetActive(false);
}

void MainMenuUiShopBehaviour::ShowItemPrice(const MainMenuUiShopPriceButton& button) {
    const int price = LastCost(button._curencyType);
    // Only offers with normal access have a price button. A price of -1 hides it, 0 is shown as
    // free, and 250 is shown as the number.
    Show(button._buyButton, _selector->Offer->AccessType == AccessTypeEnum::NORMAL && price != kNotSold);
    // A level that is too low leaves the button visible but not pressable, so the player still
    // sees the price.
    button._buyButton->interactable = HasLevel(LastCost(CurrencyType::LEVEL));
    button._costText->SetText(price == 0 ? text::Translate("FREE") : std::to_string(price));
}

void MainMenuUiShopBehaviour::ShowUpgradePrice(const MainMenuUiShopPriceButton& button) {
    const Ref<UpgradeItem> upgrade = _selector->UpgradeItem;
    // Nothing is selected on the upgrades page yet, so the slider is asked to pick its first entry
    // and this button waits for a later refresh.
    if (!upgrade) {
        _slider->SelectFirstScrollViewIteIfEmpty(true);
        return;
    }
    const std::string& shipId = menu::CurrentShipId();
    // Only the soft currency button can appear here, and only while the upgrade can be started;
    // buttons of other currencies are hidden.
    Show(button._buyButton, button._curencyType == CurrencyType::SOFT && upgrade->UpgradeAvaliable(shipId));
    if (!IsShown(button._buyButton)) return;

    const int shipLevel = menu::RequiredLevel(*KS_LodoutData::instance->ShipItem);
    if (!HasLevel(shipLevel)) ShowRequiredLevel(shipLevel);
    // Unlike an item's button, this one is also disabled when the money is short. The aircraft
    // must be owned and its own level reached as well.
    button._buyButton->interactable =
        CanPay(CurrencyType::SOFT) && HasLevel(shipLevel) && _playerInventory->HaveItem(shipId);
    button._costText->SetText(std::to_string(upgrade->CurrentSoftCost(shipId)));
}

void MainMenuUiShopBehaviour::ShowCaptions() {
    Show(improveText, false);
    Show(upgradeChanceRate, ShowsUpgrades());

    const Ref<UpgradeItem> upgrade = _selector->UpgradeItem;
    if (!ShowsUpgrades() || !upgrade) {
        buyText->SetTerm("helicopter_selector/buy_label");
    } else if (upgrade->UpgradeAvaliable(menu::CurrentShipId())) {
        buyText->SetTerm("IMPROVE_LABEL");
    } else {
        // The remaining time is drawn as a row of strokes, one per second plus one: 4 seconds give
        // five, and 0 gives one. Clamping at 0 keeps a negative time from turning into a huge
        // string length.
        const int secondsLeft = std::max(upgrade->GetTimeLeft(menu::CurrentShipId()).Seconds(), 0);
        buyText->SetText(std::string(static_cast<std::size_t>(secondsLeft + 1), 'I'));
    }
}

// For an item unlocked by a post, the buy caption gives way to the post button and its text. Paint
// can be unlocked this way at any level; anything else needs the required level.
void MainMenuUiShopBehaviour::ShowOtherWaysToUnlock(int requiredLevel) {
    const AccessTypeEnum access = _selector->Offer->AccessType;
    const bool isShared = access == AccessTypeEnum::FACEBOOK_REPOST;
    Show(buyText, !isShared);
    Show(facebookButton, isShared);
    Show(facebookInfoText, isShared);
    facebookButton->interactable = HasLevel(requiredLevel) || _selector->bbItem->IsPaint();
    Show(iapButton, access == AccessTypeEnum::IAP);

    if (const ShipSpecialDeal* deal = ShipSpecialManager::Instance->FindDeal(_selector->bbItem))
        ShowDeal(*deal, requiredLevel);
}

void MainMenuUiShopBehaviour::ShowDeal(const ShipSpecialDeal& deal, int requiredLevel) {
    // An open deal window keeps the deal that it shows.
    if (!ShipSpecialManager::Instance->window->IsActiveSelf()) ShipSpecialManager::Instance->SetSpecialDeal(&deal);
    // ShowOtherWaysToUnlock has just set this button from the access type, so an item not sold
    // through the store stops here even if a deal exists for it.
    if (!IsShown(iapButton)) return;
    iapButton->interactable = HasLevel(requiredLevel);
    iapButtonText->SetText(deal.PriceText());

    // A deal with no currency in it is not a package, so only its price is shown. Hard 50 and soft
    // 0 goes on; 0 and 0 stops.
    if (deal.hardCount < 1 && deal.softCount < 1) return;
    Show(shipSpecialMini, true);
    // Reuses the improve caption for the package label. Its visibility also tells PadButtons to
    // drop the padding.
    Show(improveText, true);
    improveText->SetText(text::ToUpper(text::Translate("PACKAGE")));
    MainMenuUIChallenges::CloseIfOpen();
    shipSpecialMini->Show(deal);
}

// A hidden caption gives 240, and a caption beside the store button gives 0. A caption without the
// store button leaves the padding as it was.
void MainMenuUiShopBehaviour::PadButtons() {
    if (!IsShown(improveText)) {
        gridLayoutGrop->pad.right = kButtonPadding;
    } else if (IsShown(iapButton)) {
        gridLayoutGrop->pad.right = 0;
    }
}

}  // namespace vantorra
