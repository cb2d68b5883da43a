/*
 * Fills in the reward toast, starts its animation and hides the whole object after kToastSeconds.
 * The header decides whether the item name and coin appear.
 */
#include "battle_ui/hud/kill_effect.h"

#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {
namespace {

constexpr float kToastSeconds = 2;

}  // namespace

REGISTER_COMPONENT(MainMenuUiKillEffect);

void MainMenuUiKillEffect::Describe(Type<MainMenuUiKillEffect>& type) {
    DESCRIBE_FIELDS(softIcon, hardIcon, currencyIcon, _animator, _itemName, _text);
}

void MainMenuUiKillEffect::StartEffect(std::string header, std::string text, CurrencyType currencyType) {
    // A pick-up that pays nothing shows no coin either.
    _itemName->Object().SetActive(!header.empty());
    currencyIcon->Object().SetActive(!header.empty());
    // The header is moved from here, so both checks for an empty one must come before this line.
    _itemName->SetText(std::move(header));
    currencyIcon->sprite = currencyType == CurrencyType::SOFT ? softIcon : hardIcon;
    // Translation comes before the upper case, because the term is a lookup key and its spelling
    // matters.
    _text->SetText(text::ToUpper(text::Translate(text.empty() ? "TargetDestroy1" : text)));
    _animator->Trigger("KillEffect");
    StartRoutine(HideLater());
}

Routine MainMenuUiKillEffect::HideLater() {
    co_await Seconds(kToastSeconds);
    Object().SetActive(false);
}

}  // namespace vantorra
