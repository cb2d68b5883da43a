/*
 * Redraws the header on each frame from the stored experience, the name and the offer timer, so a
 * changed value shows on the next frame without any event. The components it reads from are looked
 * up once at creation. The level is not kept here but derived from the experience whenever it is
 * needed. Pressing play passes through an inventory check before the menu state is asked to
 * change.
 */
#include "menu/play/player_header.h"

#include "core/helpers/utilities.h"
#include "menu/menu_support.h"
#include "menu/screens/menu_state.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/ks_player_info.h"
#include "profile/offers/starter_pack.h"
#include "profile/player_name.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiPlayerPanelBehaviour);

void MainMenuUiPlayerPanelBehaviour::Describe(Type<MainMenuUiPlayerPanelBehaviour>& type) {
    type.Base<MainMenuUiPanelBase>();
    DESCRIBE_FIELDS(_playerNameText, _levelExpirienceText, _rankText, _playerLevelText, _playerRankImage,
                    _playerExpirienceSlider, timerText, timerObject, objectsToHideForNewbie);
    DESCRIBE_OPERATIONS(PlayGame, GotoPremiumMenu);
}

void MainMenuUiPlayerPanelBehaviour::OnCreate() {
    _playerName = Find<PlayerName>();
    _uiStateBehaviour = Find<MainMenuUiState>();
    _currencyBehaviour = Find<CurrencyBehaviour>();
    _customizer = Find<KS_Customizer>();
}

// The listed objects are switched off until the first battle. Nothing here switches them on again,
// so for other players they keep the state the scene gave them.
void MainMenuUiPlayerPanelBehaviour::OnStart() {
    if (menu::HasBeenInBattle()) return;
    for (const Ref<SceneObject>& object : objectsToHideForNewbie) {
        object->SetActive(false);
    }
}

void MainMenuUiPlayerPanelBehaviour::OnFrame() {
    // The rank lookups below dereference the profile, so the whole refresh waits until it exists.
    if (!KS_PlayerInfo::instance) return;
    ShowStarterPackTimer();
    _playerNameText->SetText(_playerName->Name());
    ShowRank();
}

void MainMenuUiPlayerPanelBehaviour::ShowStarterPackTimer() {
    TimePackManager& pack = *TimePackManager::Instance;
    // An active deal is not enough: before the first battle the timer stays hidden, although its
    // text is still updated.
    timerObject->SetActive(pack.SpecialDealIsActive && menu::HasBeenInBattle());
    if (pack.SpecialDealIsActive) timerText->SetText(pack.TimerText());
}

void MainMenuUiPlayerPanelBehaviour::ShowRank() {
    const KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    const int experience = _currencyBehaviour->Amount(CurrencyType::EXPIRIENCE);
    const int level = GetLevel();
    _playerLevelText->SetText(std::to_string(level));
    _playerRankImage->sprite = RankSprite();
    // The second number belongs to the next level: at level 4 it is the experience needed for
    // level 5.
    _levelExpirienceText->SetText(fmt::format("{} / {}", experience, profile.GetRankExpirincesNeed(level + 1)));
    _rankText->SetText(text::Translate("ranks/" + profile.GetRankDesc(level)));
    _playerExpirienceSlider->SetValue(menu::ShareOfLevel(experience, level));
}

void MainMenuUiPlayerPanelBehaviour::PlayGame() {
    // Runs before the inventory check, so the cache is dropped even when the play screen stays
    // closed.
    Utilities::DropRoundTypeCache();
    if (_customizer->CheckPlayerInventory()) _uiStateBehaviour->Open(UserInterfaceState::PlayGame);
}

void MainMenuUiPlayerPanelBehaviour::GotoPremiumMenu() {
    _uiStateBehaviour->Open(UserInterfaceState::PremiumMenu);
}

int MainMenuUiPlayerPanelBehaviour::GetLevel() const {
    return menu::LevelFromExperience();
}

ui::Sprite MainMenuUiPlayerPanelBehaviour::RankSprite() {
    // A negative level is raised to 0 for the lookup. An empty sprite is not kept, so the next
    // call asks again.
    if (!_rankSprite) _rankSprite = KS_PlayerInfo::instance->GetRankIconSprite(std::max(GetLevel(), 0));
    return _rankSprite;
}

}  // namespace vantorra
