#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiScrollViewBehaviour;

// An aircraft, or a camouflage or decal for every aircraft, that comes with currency.
struct ShipSpecialDeal {
    Ref<KS_Item> item;
    int softCount = 0;
    int hardCount = 0;
    std::string descriptionTerm;
    // The deal's name in the store.
    std::string product;

    Ref<CurrencyOffer> ItemOffer() const;
    int RequiredLevel() const;
    std::string PriceText() const;

    static void Describe(Type<ShipSpecialDeal>& type);
};

// Picks the special deal that suits the player's level, shows it in a window and grants it.
class ShipSpecialManager : public Component {
public:
    static inline Ref<ShipSpecialManager> Instance;

    // The chance in percent that the first menu of a run shows an offer.
    int awakeStartShance = 50;
    Ref<ui::Image> icon;
    Ref<ui::Text> shipName;
    Ref<ui::Text> softText;
    Ref<ui::Text> hardText;
    Ref<ui::Text> descriptionText;
    Ref<ui::Text> priceText;
    Ref<SceneObject> window;
    List<ShipSpecialDeal> deals;
    Ref<ui::ScrollView> rectScroll;
    // One of `deals`, or null.
    const ShipSpecialDeal* currentDeal = nullptr;

    const ShipSpecialDeal* FindDeal(Ref<KS_Item> item) const;
    void UpdateCurrentDeal();
    bool SpecialDealAvaliable() const { return currentDeal != nullptr; }
    void SetSpecialDeal(const ShipSpecialDeal* deal) { currentDeal = deal; }
    void ShowWindow();
    void CloseWindow() { window->SetActive(false); }
    // Takes the deal, or only shows its aircraft in the hangar.
    void BuyButton(bool buy);
    void BuyCurrentShip() { BuyButton(true); }
    // Takes the deal once the store has sold it.
    void BuyInStore();
    // Centres the slider on an entry once this frame's layout is done.
    void FocusScrollRectOnElement(int index);

    static void Describe(Type<ShipSpecialManager>& type);

private:
    void OnCreate() override;
    void Take(const ShipSpecialDeal& deal);
    void ShowInSlider(Ref<KS_Item> item);
    Routine FocusAtFrameEnd(int index);

    Ref<CurrencyBehaviour> currencyBehaviour;
    Ref<MainMenuUiScrollViewBehaviour> scrollViewBehaviour;
};

// The shop's small panel of the deal that the selected item comes in.
class ShipSpecialMini : public Component {
public:
    Ref<ui::Image> icon;
    Ref<ui::Text> shipName;
    Ref<ui::Text> softText;
    Ref<ui::Text> hardText;

    void Show(const ShipSpecialDeal& deal);

    static void Describe(Type<ShipSpecialMini>& type);
};

}  // namespace vantorra
