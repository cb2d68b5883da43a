#pragma once

#include "core/helpers/timed_update.h"
#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class MainMenuUiAircraftSliderMenu;
class MainMenuUiBuyEffect;
class ShipSpecialMini;
struct ShipSpecialDeal;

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
// a press of those into a purchase or an upgrade (shop.cpp), or into a post that unlocks the item (shop_sharing.cpp).
class MainMenuUiShopBehaviour : public Component {
public:
    static inline Ref<MainMenuUiShopBehaviour> Instance;

    Ref<ui::Text> buyText;
    Ref<ui::Text> improveText;
    Ref<ui::Text> upgradeChanceRate;
    Ref<ui::Text> willUnlockOnHelicopterUpgradeLevel;
    Ref<ui::Layout> gridLayoutGrop;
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
    ui::Sprite failedUpgradeIcon;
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
    static constexpr float kRefreshSeconds = 0.1F;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override { updateImplementation.Update(); }

    void RefreshShop();
    void ShowDealNotes();
    void ShowRequiredLevel(int requiredLevel);
    void ShowItemPrice(const MainMenuUiShopPriceButton& button);
    void ShowUpgradePrice(const MainMenuUiShopPriceButton& button);
    void ShowCaptions();
    void ShowOtherWaysToUnlock(int requiredLevel);
    void ShowDeal(const ShipSpecialDeal& deal, int requiredLevel);
    void PadButtons();

    bool ShowsUpgrades() const;
    bool CanPay(CurrencyType currency) const;
    // 0 when the selected offer has no cost of that type.
    int LastCost(CurrencyType type) const;
    void ListenToSocialNetwork();
    void ShowBanner(Ref<KS_Item> item, const char* term);
    void Celebrate(Ref<KS_Item> item);

    Ref<MainMenuUiAircraftSliderMenu> _slider;
    Ref<CurrencyBehaviour> _curencyBehaviour;
    Ref<MainMenuUiState> _uiState;
    Ref<KestranePlayerInventory> _playerInventory;
    TimedUpdate updateImplementation{kRefreshSeconds, [this] { RefreshShop(); }};

    // A post was asked for and has not been sent yet.
    bool needSnareFacebook = false;
    // What that post will unlock, and for which aircraft.
    Ref<KS_Item> _sharedItem;
    std::string _sharedShipId;
};

}  // namespace vantorra
