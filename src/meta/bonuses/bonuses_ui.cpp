/*
 * Runs the window that sends the player to an outside page and pays a reward for it once. The
 * button handlers open the page and start Reward, except for the newsletter and the promoted game,
 * which are paid later, on the server's answer or when the game is found installed. The id of the
 * game awaited is kept in the settings store and looked up every frame. All payments go through
 * Reward, which alone marks, pays and redraws a bonus.
 */
#include "meta/bonuses/bonuses_ui.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/windows/rate_us.h"
#include "meta/bonuses/newsletter_watch.h"
#include "platform/audio/sound.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "profile/economy/currency_behaviour.h"
#include "services/cloud/cloud_save_manager.h"
#include "services/promotion/check_bundle.h"
#include "services/promotion/cross_promo_menu.h"
#include "services/promotion/cross_promo_mgr.h"

namespace vantorra {
namespace {

constexpr const char* kPendingInstallKey = "cross_promo_process";
constexpr float kSecondsBeforeReward = 0.5F;

}  // namespace

REGISTER_COMPONENT(BonusesUI);

void BonusesUI::Describe(Type<BonusesUI>& type) {
    // The rows' icons take their currency when they start.
    type.Order(-1);
    DESCRIBE_FIELDS(sound, facebook, twitter, crossPromo, mailSubscribe, rateUs, MenuItem);
    DESCRIBE_OPERATIONS(LikeToFacebook, SubsribeToTwitter, SubsribeMail, RewardedRateUs, CrossPromo);
}

void BonusesUI::OnStart() {
    for (const BonusUI* bonus : Bonuses()) {
        bonus->UpdateState();
    }
    // Handled apart from the others because Bonuses() leaves it out and its row may be unset.
    if (rateUs.row) rateUs.UpdateState();
}

void BonusesUI::OnFrame() {
    FollowCurrentPromotion();
    RewardInstalledGame();
}

std::string BonusesUI::CrossPromoInProcess() {
    return PlayerPrefsExtended::GetString(kPendingInstallKey);
}

void BonusesUI::SetCrossPromoInProcess(std::string_view bundleId) {
    PlayerPrefsExtended::SetString(kPendingInstallKey, bundleId);
}

bool BonusesUI::IsLeftUnusedBonuses() const {
    const auto bonuses = Bonuses();
    return std::any_of(bonuses.begin(), bonuses.end(), std::mem_fn(&BonusUI::Enabled));
}

void BonusesUI::LikeToFacebook() {
    device::OpenAddress(facebook.url);
    StartRoutine(Reward(&facebook));
}

void BonusesUI::SubsribeToTwitter() {
    device::OpenAddress(twitter.url);
    StartRoutine(Reward(&twitter));
}

void BonusesUI::SubsribeMail() {
    // The stored address is a pattern: the language code fills its first place and the reader id
    // its second. NewsletterWatch asks the server about that same id.
    device::OpenAddress(text::Format(mailSubscribe.url, text::CurrentLanguageCode(), NewsletterWatch::ReaderId()));
}

void BonusesUI::RewardedRateUs() {
    RateUsUI::Instance->OpenMarketURL();
    StartRoutine(Reward(&rateUs));
}

void BonusesUI::CrossPromo() {
    const Asset<Promo>& promotion = CrossPromoMgr::CurrentPromo;
    if (!promotion || promotion->BundleId.empty()) return;
    // Stored before the store page opens, so the id outlives a restart of the game and
    // RewardInstalledGame can still find it.
    SetCrossPromoInProcess(promotion->BundleId);
    MenuItem->ExecuteButton();
}

void BonusesUI::FollowCurrentPromotion() {
    const Asset<Promo>& promotion = CrossPromoMgr::CurrentPromo;
    const bool canBeShown = promotion && promotion->ShowIcon && promotion->IsLoaded() && promotion->Icon;
    // Once the item holds the current promotion, the later frames end here.
    if (!canBeShown || MenuItem->Promo == promotion) return;
    MenuItem->SetPromo(promotion);
    crossPromo.row->Object().SetActive(crossPromo.Enabled());
}

void BonusesUI::RewardInstalledGame() {
    const std::string pending = CrossPromoInProcess();
    // The id stays stored during the wait in Reward, so without the IsRunning test each frame of
    // that half second would start another routine.
    if (pending.empty() || _installReward.IsRunning() || !CheckBundle::IsAppInstaled(pending)) return;
    // The bonus checks and marks the game named here, so this must be set before Reward runs.
    crossPromo.CrossPromoInProcess = pending;
    _installReward = StartRoutine(Reward(&crossPromo));
}

Routine BonusesUI::Reward(const BonusUI* bonus) {
    co_await Seconds(kSecondsBeforeReward);
    // Cleared even if the game turns out to be paid already; otherwise RewardInstalledGame would
    // start this routine over and over.
    if (bonus == &crossPromo) SetCrossPromoInProcess("");
    // Tested after the wait, because two quick taps start two routines: the first one pays, and
    // the second finds the mark and ends here.
    if (bonus->IsPaid()) co_return;

    bonus->Save();
    CurrencyBehaviour::Instance->AddCurrency(bonus->currencyType, bonus->currencyCount);
    bonus->UpdateState();
    Thank(bonus->currencyCount);
    if (!IsLeftUnusedBonuses()) {
        PlayerPrefsExtended::SetBool(TOTAL_NAME, true);
        MainMenuUiBehaviour::Instance->GoBack();
    }
    // Comes last so that the mark, the currency and the total flag are all set by then.
    CloudSaveManager::CreateNewSnapshot();
}

void BonusesUI::Thank(int amount) const {
    KS_AudioSys::instance->Play(sound, MainMenuUiBehaviour::Instance->Object());
    menu::Tell(text::Translate("REWARD"),
               fmt::format("{} <color=orange><size=40>{}</size></color> {}", text::Translate("You got"), amount,
                           text::Translate("gold coins. Thank you!")));
}

}  // namespace vantorra
