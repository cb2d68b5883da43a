/*
 * Drives four separate panels: the profile card, the choice of a name, the fleet and the premium
 * offer. They read the player's data from shared instances and stored profiles, and hand requests
 * to KS_RequestOperator without waiting for a result. The profile card fills its texts once and
 * renews only its bar each frame, while the fleet and premium panels decide what to show whenever
 * they are enabled.
 */
#include "menu/older/account_panels.h"

#include "core/global_settings.h"
#include "core/helpers/utilities.h"
#include "menu/older/request_operator.h"
#include "menu/older/widgets.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "profile/customizer/customizer.h"
#include "profile/ks_player_info.h"
#include "profile/player_name.h"
#include "services/back_end/kostyl.h"

namespace vantorra {
namespace {

using namespace older;

// The first level with the higher status: 4 still reads "Newbie", 5 reads "Wolf".
constexpr int kVeteranLevel = 5;
// The field's second prompt, whose letters were lost to a wrong encoding long ago.
constexpr std::string_view kGarbledPrompt = "<\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD>";

}  // namespace

REGISTER_COMPONENT(UIProfile);
REGISTER_COMPONENT(UIRegistration);
REGISTER_COMPONENT(KS_FleetSystem);
REGISTER_COMPONENT(UI_PremiumAccountMng);

void UIProfile::Describe(Type<UIProfile>& type) {
    DESCRIBE_FIELDS(UserName, UserRankDesc, Expiriences, ExpiLeft, ExpiRight, UIScrollBar, Money, Gold, Level, Kills,
                    needKills, Status);
    DESCRIBE_OPERATIONS(ChangeName);
}

void UIProfile::OnStart() {
    const KS_PlayerInfo& player = *KS_PlayerInfo::instance;
    const int level = player.GetLevel();
    // Ranks are measured in kills. If this level needs 100, the next 250 and the player has 180,
    // ExpiRight shows 150, the span of the rank, and needKills shows 70, what is left of it.
    const int nextRank = player.GetRankExpirincesNeed(level + 1);
    UserName->SetText(PlayerName::Instance->Name());
    UserRankDesc->SetText(player.GetRankDesc(level));
    ShowNumber(ExpiLeft, 0);
    ShowNumber(ExpiRight, nextRank - player.GetRankExpirincesNeed(level));
    ShowNumber(Expiriences, player.GetKills());
    ShowNumber(Money, player.GetMoney(KS_PlayerInfo::KS_STANDARTMONEYTYPE));
    ShowNumber(Gold, player.GetMoney(KS_PlayerInfo::KS_GOLDMONEYTYPE));
    ShowNumber(Kills, player.GetKills());
    ShowNumber(Level, level);
    ShowNumber(needKills, nextRank - player.GetKills());
    Status->SetText(level < kVeteranLevel ? "Newbie" : "Wolf");
}

void UIProfile::OnFrame() {
    // ChangeName destroys the player object, so a frame may still come after it is gone.
    if (!KS_PlayerInfo::instance) return;
    const KS_PlayerInfo& player = *KS_PlayerInfo::instance;
    // At the highest rank the clamp keeps the goal at that rank instead of asking for one beyond
    // the table.
    const int goal = player.GetRankExpiriences(
        math::Clamp(player.GetLevel() + 1, player.GetLevel(), player.GetRankExpiriencesMax()));
    // 180 kills towards a goal of 250 give a handle of 0.72. A goal of zero shows a full bar and
    // avoids the division.
    UIScrollBar->share = goal > 0 ? static_cast<float>(player.GetKills()) / static_cast<float>(goal) : 1;
    // Holds the handle at the start on every frame, so the scroll bar reads as a progress bar even
    // if it is dragged.
    UIScrollBar->SetValue(0);
}

void UIProfile::ChangeName() {
    log::Info("Change Name()");
    KS_RequestOperator::instance->StartOperator();
    // Must be set while the player object still exists, before it is destroyed below.
    KS_PlayerInfo::instance->_needToresetProfile = true;
    Destroy(KS_PlayerInfo::instance);
    Destroy(KS_Customizer::instance);
    scenes::Load(Utilities::MainMenuPreloaderLevelName);
}

void UIRegistration::Describe(Type<UIRegistration>& type) {
    DESCRIBE_FIELDS(startText, systemSymbols, RegWin, LoadingWin, nMax, Input, FailLen, FailWords, FailNoName,
                    FailIdenty);
    DESCRIBE_OPERATIONS(Registration);
    DESCRIBE_PROPERTIES(Name);
}

void UIRegistration::StateWindow(bool RegWins, bool loading) {
    Show(LoadingWin, loading);
    Show(RegWin, RegWins);
}

// True means allowed, as systemSymbols lists the forbidden ones. Both sides are decoded, so a
// letter of several bytes is compared whole.
bool UIRegistration::CheckSymbol(char32_t symbol) const {
    return text::Decode(systemSymbols).find(symbol) == std::u32string::npos;
}

// Spaces at the ends are forgiven, but one inside is refused because the list holds a space: "
// John " passes and "Jo Hn" does not. An empty name passes too, so callers must test for that
// themselves.
bool UIRegistration::CheckName(std::string_view name) const {
    const std::u32string symbols = text::Decode(strings::Trim(name));
    return std::all_of(symbols.begin(), symbols.end(), [this](char32_t symbol) { return CheckSymbol(symbol); });
}

void UIRegistration::OnFrame() {
    if (Input->GetText().empty()) return;
    const std::string trimmed(strings::Trim(Input->GetText()));
    // Written back only when something was trimmed, so ordinary typing is not disturbed.
    if (trimmed != Input->GetText()) Input->SetText(trimmed);
    if (trimmed.empty()) ui::Control::ClearFocus();
    // A forbidden symbol takes precedence, so the other complaints make way for it.
    if (!CheckName(trimmed)) Hide(FailLen, FailIdenty, FailNoName);
    Show(FailWords, !CheckName(trimmed));
}

void UIRegistration::Registration() {
    // Cleared first, so a filled Name means that the latest attempt was accepted.
    Name.clear();
    StateWindow(true, false);
    Hide(FailWords, FailIdenty, FailNoName, FailLen);
    log::Info("registraction");
    const std::string candidate(strings::Trim(Input->GetText()));
    // Comes before the other checks, since the prompt "[Your Name]" would otherwise be reported
    // for its brackets.
    if (candidate.empty() || candidate == startText || candidate == kGarbledPrompt) return Show(FailNoName, true);
    // Counts symbols, not bytes. With nMax at 2, one letter is refused and two are enough, in any
    // alphabet.
    if (std::ssize(text::Decode(candidate)) < nMax) return Show(FailLen, true);
    if (!CheckName(candidate)) return Show(FailWords, true);
    Name = candidate;
    StateWindow(false, true);
}

void KS_FleetSystem::Describe(Type<KS_FleetSystem>& type) {
    DESCRIBE_FIELDS(PanelNoFleet, PanelFleet, FleetName, FleetPlayers, FleetScore, FleetLevel, FleetSize);
    DESCRIBE_OPERATIONS(CreateFleet, OnFleetCreated, OnFleetUpdate, LoadFleetPanel);
}

void KS_FleetSystem::OnEnable() {
    log::Info("ON ENABLE");
    if (GlobalSettings::DatabaseMode != DatabaseMode::STANDART) return;
    if (Kostyl::profile_from_json().fleet.empty()) {
        Show(PanelNoFleet, true);
        Hide(PanelFleet);
    } else if (!std::exchange(fleetIsLoaded, true)) {
        log::Info("Load Fleets");
        KS_RequestOperator::instance->StartOperator();
    }
}

void KS_FleetSystem::CreateFleet() {
    KS_RequestOperator::instance->StartOperator();
}

// Reached through OnFleetUpdate. Until then OnEnable leaves both panels as they are for a player
// with a fleet.
void KS_FleetSystem::LoadFleetPanel() {
    Hide(PanelNoFleet);
    Show(PanelFleet, true);
    FleetName->SetText(Kostyl::fleets_from_json().name);
}

void UI_PremiumAccountMng::Describe(Type<UI_PremiumAccountMng>& type) {
    DESCRIBE_FIELDS(premiumPrice, PremiumButton, PremiumAccountLabel, PremiumNoMoney);
    DESCRIBE_OPERATIONS(GetPremiumAccount);
}

// Exactly one of the three is shown. At a price of 100, a player with 100 gold gets the button and
// one with 99 the note about money; a premium player sees just the label.
void UI_PremiumAccountMng::OnEnable() {
    const bool isVip = KS_PlayerInfo::instance->GetVIPStatus();
    const bool canPay = KS_PlayerInfo::instance->GetMoney(KS_PlayerInfo::KS_GOLDMONEYTYPE) >= premiumPrice;
    Show(PremiumButton, !isVip && canPay);
    Show(PremiumNoMoney, !isVip && !canPay);
    Show(PremiumAccountLabel, isVip);
}

// Takes no gold and does not refresh the panel, whose choice is made again when it is next
// enabled.
void UI_PremiumAccountMng::GetPremiumAccount() {
    KS_RequestOperator::instance->StartOperator();
}

}  // namespace vantorra
