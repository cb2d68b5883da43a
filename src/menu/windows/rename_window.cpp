/*
 * Checks a new pilot name, takes the price if there is one, and hands the name to PlayerName.
 * ResetWindow fills the window each time it is enabled, and EnterNewNickname does the change. The
 * flag under SAVE_STRING links them: it decides whether a price is shown and whether it is
 * charged.
 */
#include "menu/windows/rename_window.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/player_prefs_extended.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/audio/sound.h"
#include "platform/base/strings.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/player_name.h"

namespace vantorra {
namespace {

constexpr int kShortestName = 3;
constexpr int kLongestName = 16;
constexpr char32_t kLastSingleUnit = 0xFFFF;

// The length is counted in UTF-16 units.
bool IsAcceptable(const std::string& name) {
    int length = 0;
    // Characters above 0xFFFF take two UTF-16 units, so eight such emoji make 16 and fit, while
    // nine make 18 and are refused.
    for (const char32_t character : text::Decode(name)) {
        length += character > kLastSingleUnit ? 2 : 1;
    }
    return name != "admin" && length >= kShortestName && length <= kLongestName;
}

}  // namespace

REGISTER_COMPONENT(PlayerRenameUI);

void PlayerRenameUI::Describe(Type<PlayerRenameUI>& type) {
    DESCRIBE_FIELDS(placeHolder, pricePanel, input, soundCodeOk, soundCodeWrong, secondChangePrice);
    DESCRIBE_OPERATIONS(ResetWindow, EnterNewNickname);
}

void PlayerRenameUI::OnCreate() {
    Instance = this;
    // ResetWindow reads the name from here, so it must be found before the window is enabled.
    playerName = Find<PlayerName>();
}

void PlayerRenameUI::OnFrame() {
    if (!input::KeyPressed(input::Key::Escape)) return;
    ResetWindow();
    MainMenuUiBehaviour::Instance->GoBack();
}

bool PlayerRenameUI::IsNickChanged() {
    return PlayerPrefsExtended::GetBool(SAVE_STRING);
}

void PlayerRenameUI::ResetWindow() {
    input->SetText(playerName->Name());
    // This text doubles as the error line, so an earlier INVALIDNICK is replaced here.
    placeHolder->SetTerm("RENAME_INSTRUCTIONS");
    if (!IsNickChanged()) return;
    pricePanel->SetText(std::to_string(secondChangePrice));
    pricePanel->Object().Parent()->SetActive(true);
}

void PlayerRenameUI::EnterNewNickname() {
    const std::string name(strings::Trim(input->GetText()));
    // An unchanged name ends here, before any charge, and the window stays open.
    if (name == playerName->Name()) return;
    if (!IsAcceptable(name)) {
        placeHolder->SetTerm("INVALIDNICK");
        PlayAtCamera(soundCodeWrong);
        return;
    }
    // Pay runs just for a later change, and after the name has passed, so a refused name costs
    // nothing.
    if (IsNickChanged() && !Pay()) {
        MainMenuUiBehaviour::Instance->OpenPremiumMenuWindow();
        return;
    }
    // From here on each change has a price.
    PlayerPrefsExtended::SetBool(SAVE_STRING, true);
    MainMenuUiBehaviour::Instance->GoBack();
    PlayAtCamera(soundCodeOk);
    playerName->SetName(name, true);
}

bool PlayerRenameUI::Pay() {
    if (!CurrencyBehaviour::Instance->HaveMoneyForCost(CurrencyType::HARD, secondChangePrice)) return false;
    CurrencyBehaviour::Instance->SpendCurrency(CurrencyType::HARD, secondChangePrice);
    return true;
}

}  // namespace vantorra
