#pragma once

#include "profile/offers/special_deal.h"

namespace vantorra {

// Several aircraft in one offer, each with the currency of its special deal.
struct ShipPackDeal {
    List<Ref<KS_Item>> items;
    std::string descriptionTerm;
    // As the window shows them: before and after the discount, and the discount.
    std::string price;
    std::string priceDiscount;
    std::string Discount;
    List<ShipSpecialDeal> deals;

    static void Describe(Type<ShipPackDeal>& type);
};

// Offers the first of its packs until the player has that pack's later aircraft.
class ShipPackManager : public Component {
public:
    static inline Ref<ShipPackManager> Instance;

    bool enable = false;
    Ref<SceneObject> window;
    Ref<SceneObject> button;
    List<ShipPackDeal> packs;
    // The first of `packs`, or null.
    ShipPackDeal* currentDeal = nullptr;

    bool IsAvailable();
    void ShowWindow();
    void CloseWindow() { window->SetActive(false); }
    void BuyButton(bool buy);

    static void Describe(Type<ShipPackManager>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void InitDeal();
    void Take(const ShipPackDeal& pack);
    Routine ShowButtonSoon();

    Ref<CurrencyBehaviour> currencyBehaviour;
    Ref<MainMenuUiScrollViewBehaviour> scrollViewBehaviour;
    bool init = false;
};

}  // namespace vantorra
