/*
 * Shows promoted games in the menu in two ways. A controller passes the prepared promotion of
 * CrossPromoMgr to a small entry once its pictures are there. The stand-alone button takes a game
 * record instead, fetches the icon itself, and on a click opens the store page, remembers the
 * click and pays the reward.
 */
#include "services/promotion/cross_promo_menu.h"

#include "menu/messages/reward_window.h"
#include "platform/device/device.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_behaviour.h"
#include "services/cloud/cloud_save_manager.h"
#include "services/promotion/cross_promo_mgr.h"

namespace vantorra {
namespace {

constexpr const char* kClickedKeyPrefix = "ButtonCrossPromoClicked";
constexpr float kGlowDelaySeconds = 4;
constexpr float kGlowSeconds = 1.5F;

std::string StoreAddressOf(const promotion::Game& game) {
    switch (CrossPromoMgr::currentPlatform) {
        // The suffix starts with "&", so it continues a query that PlayMarketId must already
        // contain.
        case CurrentPlatformEnum::Android: return game.PlayMarketId + "&utm_source=crosspromo";
        case CurrentPlatformEnum::Amazon: return game.AmazonMarketId;
        case CurrentPlatformEnum::Ios: return game.IOSMarketId;
    }
    return {};
}

}  // namespace

REGISTER_COMPONENT(CrossPromoMenuItem);
REGISTER_COMPONENT(CrossPromoMenuController);
REGISTER_COMPONENT(CrossPromoButton);

void CrossPromoMenuItem::Describe(Type<CrossPromoMenuItem>& type) {
    DESCRIBE_FIELDS(Label, Icon);
    DESCRIBE_OPERATIONS(ExecuteButton);
}

void CrossPromoMenuItem::SetPromo(Asset<vantorra::Promo> newPromo) {
    // The controller calls this on every frame while a promotion is ready, so the same promotion
    // returns early. Label and icon are therefore copied only once per promotion.
    if (newPromo == Promo) return;
    Object().SetActive(static_cast<bool>(newPromo));
    Promo = newPromo;
    if (!Promo) return;
    Label->SetText(text::Translate("INSTALL", Promo->Name));
    Icon->sprite = Promo->Icon;
}

void CrossPromoMenuItem::ExecuteButton() {
    if (Promo) CrossPromoMgr::ExecutePromoURL(Promo);
}

void CrossPromoMenuController::Describe(Type<CrossPromoMenuController>& type) {
    DESCRIBE_FIELDS(MenuItem, Enabled);
}

void CrossPromoMenuController::OnFrame() {
    const Asset<Promo>& promo = CrossPromoMgr::CurrentPromo;
    // The icon must have arrived before the hand-over, since SetPromo would not pick up a later
    // one. Until a new promotion is complete, the entry keeps the one it has.
    if (promo && Enabled && promo->ShowIcon && promo->IsLoaded() && promo->Icon) MenuItem->SetPromo(promo);
}

void CrossPromoButton::Describe(Type<CrossPromoButton>& type) {
    DESCRIBE_FIELDS(hardRewardForCrossPromo, gameButton, gameName, gameIcon, RewardWindow, glowEffectAnimator,
                    glowEffectObject);
    DESCRIBE_OPERATIONS(SetPromoById, OnClick);
}

void CrossPromoButton::SetPromo(const promotion::Game& newPromo) {
    if (!newPromo.HasPlainId()) return;
    // The record is copied because ShowWithIcon and OnClick use it later. Without an entry in the
    // current language the method stops before the button is shown.
    game = newPromo;
    const promotion::Lang* lang = game.FindLang(ToString(CrossPromoMgr::Language));
    if (lang == nullptr) return;
    gameName->SetText(lang->Name);
    StartRoutine(ShowWithIcon(lang->IconURL));
}

void CrossPromoButton::SetPromoById(const std::string& bundleId) {
    // A call made before the document is loaded does nothing and is not repeated later.
    if (!CrossPromoMgr::cfg) return;
    for (const promotion::Game& candidate : CrossPromoMgr::cfg->Game) {
        if (candidate.BundleId == bundleId) return SetPromo(candidate);
    }
}

Routine CrossPromoButton::ShowWithIcon(std::string url) {
    Routine fetch = CrossPromoMgr::FetchPicture(
        url, CrossPromoMgr::GetIconFilename(game.BundleId), [this](Asset<Texture> picture, bool) {
            Icon = CrossPromoMgr::Resize(picture, CrossPromoMgr::kIconSide, CrossPromoMgr::kIconSide);
        });
    co_await std::move(fetch);
    // FetchPicture does not run the callback when it fails. While Icon is null the button stays
    // hidden.
    if (!Icon) co_return;
    gameIcon->sprite = Icon;
    gameButton->SetActive(true);
    glowEffectObject->SetActive(false);
    // The glow starts 4 seconds after the button appears and ends 1.5 seconds later, at 5.5
    // seconds.
    co_await Seconds(kGlowDelaySeconds);
    glowEffectObject->SetActive(true);
    co_await Seconds(kGlowSeconds);
    glowEffectObject->SetActive(false);
}

void CrossPromoButton::OnClick() {
    const std::string address = StoreAddressOf(game);
    log::Info("Opening URL: " + address);
    device::OpenAddress(address);
    store::SetInt(kClickedKeyPrefix + game.BundleId, 1);
    gameButton->SetActive(false);
    RewardWindow->ShowDiamondReward(text::Translate("rewards/receive_diamonds", hardRewardForCrossPromo));
    // The reward is added before the snapshot is requested, as a snapshot made earlier could miss
    // it.
    CurrencyBehaviour::Instance->AddCurrency(CurrencyType::HARD, hardRewardForCrossPromo);
    CloudSaveManager::CreateNewSnapshot();
}

bool CrossPromoButton::IsPlayerClickedOnPromoGame(const std::string& bundleId) {
    // The key must be built just as in OnClick, from the same prefix and id.
    return store::GetInt(kClickedKeyPrefix + bundleId) != 0;
}

}  // namespace vantorra
