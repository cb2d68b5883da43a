#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiAircraftSliderMenu;
class MainMenuUiBuyEffect;
class ShipSpecialMini;
namespace ui {
class GridLayout;
}

// One currency's buy button.
struct MainMenuUiShopPriceButton {
    CurrencyType _curencyType{};
    Ref<ui::Text> _costText;
    Ref<ui::Button> _buyButton;
    Ref<Animator> _highlightAnimation;

    void Hightlight() const;

    static void Describe(Type<MainMenuUiShopPriceButton>& type);
};

// The buying half of the hangar screen. It turns the slider's selection into prices and buttons (shop_display.cpp), and
// a press of those into a purchase, an upgrade or a shared post (shop.cpp).
class MainMenuUiShopBehaviour : public Component {
public:
    static inline Ref<MainMenuUiShopBehaviour> Instance;

    Ref<ui::Text> buyText;
    Ref<ui::Text> improveText;
    Ref<ui::Text> upgradeChanceRate;
    Ref<ui::Text> willUnlockOnHelicopterUpgradeLevel;
    Ref<ui::GridLayout> gridLayoutGrop;
    List<MainMenuUiShopPriceButton> _PriceButtons;
    Ref<MainMenuUiBuyEffect> _buyEffect;
    Ref<SceneObject> RequiredLevelObject;
    Ref<ui::Image> RequiredLevelIcon;
    Ref<ui::Text> ReqiredLevel;
    Ref<SceneObject> HangarCounterObject;
    Ref<ui::Text> HangarCounter;
    Ref<ui::Button> facebookButton;
    Ref<ui::Text> facebookInfoText;
    Ref<ui::Button> iapButton;
    Ref<ui::Text> iapButtonText;
    Ref<ShipSpecialMini> shipSpecialMini;
    Ref<ui::Text> infoText;
    Asset<Sound> _buyCompletedSound;
    Asset<Sound> completedUpgradeSound;
    Asset<Sound> failedUpgradeSound;
    Asset<ui::Sprite> failedUpgradeIcon;
    // The picture of the post that unlocks an item: a path on the maker's site.
    std::string sharePicture;

    Ref<MainMenuUiItemSelector> _selector;
    // Suspends the refresh.
    bool testDisable = false;

    bool isLocked() const;
    void HideRequairedLevel();
    void UpdateHangarCounter();
    const MainMenuUiShopPriceButton* GetPriceButtonByCurrencyType(CurrencyType type) const;
    int GetPriceByCurency(CurrencyType type) const;

    void BuyOnSoft();
    void BuyOnGold();
    void OnAcceptBuyBySoft();
    void OnAcceptBuyByGold();
    void OnAcceptBuy(CurrencyType currency);
    void OnAcceptGoingToBank();
    void HighlightPremiumButton();
    // Grants the selected item and presents it.
    void OnBuyCompleted();
    // Presents an item that a deal or a pack has already granted.
    void OnOfferTaken(Ref<KS_Item> item);

    void PlayBuyCompletedSound();
    void ShowCompletedUpgrade(Ref<KS_Item> item);
    void ShowFailedUpgrade(Ref<KS_Item> item);
    void ShowCompletedBuy(Ref<KS_Item> item);

    void UnlockByFacebook();
    void OnAuth();
    void OnPost(bool succeeded);

    static void Describe(Type<MainMenuUiShopBehaviour>& type);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace vantorra
