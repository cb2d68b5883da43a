/*
 * Offers an amount of rubies on a slider and trades it for credits. Recalculate turns the slider
 * into the rubies and credits fields, and DoExchange trades exactly those, so the sum paid is the
 * sum last shown.
 */
#include "menu/shop/exchange.h"

#include "battle_ui/audio/audio_sys.h"
#include "menu/messages/reward_window.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {
namespace {

constexpr int kLeastRubies = 100;
constexpr int kMostRubies = 2000;
constexpr int kRubyStep = 50;
constexpr int kCreditsForRuby = 10;

}  // namespace

REGISTER_COMPONENT(MainMenuExchangeBehaviour);

void MainMenuExchangeBehaviour::Describe(Type<MainMenuExchangeBehaviour>& type) {
    DESCRIBE_FIELDS(RubyText, GetCreditsText, Amount, Sound, softIcon);
    DESCRIBE_OPERATIONS(Recalculate, DoExchange);
}

void MainMenuExchangeBehaviour::OnEnable() {
    Amount->SetValue(0);
    // Called directly, so the amounts are right even if setting the slider to the value it already
    // has reports no change.
    Recalculate();
}

void MainMenuExchangeBehaviour::Recalculate() {
    // Rounds to whole steps above the minimum. At 0.51 this is 0.51 * 1900 / 50 = 19.38, so 19
    // steps: 19 * 50 + 100 = 1050 rubies, or 10500 credits.
    const float steps = Amount->GetValue() * (kMostRubies - kLeastRubies) / kRubyStep;
    rubies = math::RoundToInt(steps) * kRubyStep + kLeastRubies;
    credits = rubies * kCreditsForRuby;
    RubyText->SetText(std::to_string(rubies));
    GetCreditsText->SetText(std::to_string(credits));
}

void MainMenuExchangeBehaviour::DoExchange() {
    CurrencyBehaviour& currencies = *CurrencyBehaviour::Instance;
    // Checked before anything is spent; a player short of rubies is sent to the premium menu with
    // the balance untouched.
    if (!currencies.HaveMoneyForCost(CurrencyType::HARD, rubies)) {
        MainMenuUiBehaviour::Instance->OpenPremiumMenuWindow();
        return;
    }
    currencies.SpendCurrency(CurrencyType::HARD, rubies);
    currencies.AddCurrency(CurrencyType::SOFT, credits);
    RewardWindow::Instance->ShowReward(softIcon, std::to_string(credits));
    MainMenuUiBehaviour::Instance->GoBack();
    PlayAtCamera(Sound);
}

}  // namespace vantorra
