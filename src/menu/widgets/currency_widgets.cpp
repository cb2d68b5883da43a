/*
 * Shows currency amounts, prices and icons. The counter and the price text find the shared
 * CurrencyBehaviour once and then ask it every frame, while the icon asks once at the start.
 * CurrencyDrawable asks nothing: its owner hands it the values to draw and tells it when to grey
 * out.
 */
#include "menu/widgets/currency_widgets.h"

#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"

namespace vantorra {
namespace {

// Times the seconds since the start of the run, this is a counter's step in one frame.
constexpr float kCountingPace = 5;
constexpr Color kFaded{200 / 255.0F, 200 / 255.0F, 200 / 255.0F, 128 / 255.0F};

}  // namespace

REGISTER_COMPONENT(CurrencyUiView);

void CurrencyUiView::Describe(vantorra::Type<CurrencyUiView>& type) {
    DESCRIBE_FIELDS(Icon, Value, Type, _maxLerpOnStart, AutoGetValueFromProfile);
    DESCRIBE_PROPERTIES(RealValue);
}

void CurrencyUiView::OnCreate() {
    _currencyBehaviour = Find<CurrencyBehaviour>();
}

void CurrencyUiView::OnStart() {
    const Currency* currency = _currencyBehaviour->GetCurency(Type);
    if (currency == nullptr) RaiseNullReference();
    Icon->sprite = currency->Icon;
    // Setting both values together shows the full amount at once, with no run up from 0.
    if (_maxLerpOnStart) RealValue = _lerpedValue = currency->Value();
    Value->SetText(std::to_string(_lerpedValue));
}

void CurrencyUiView::OnFrame() {
    // While this is on, a RealValue set by the owner is overwritten every frame.
    if (AutoGetValueFromProfile) RealValue = _currencyBehaviour->Amount(Type);
    const int step = math::TruncateToInt(kCountingPace * time::Now());
    // The step limits movement both ways. Ten seconds into the run it is 50, so a gap of 200
    // closes by 50 in that frame, while a gap of 30 closes exactly without overshooting.
    _lerpedValue += math::Clamp(RealValue - _lerpedValue, -step, step);
    Value->SetText(std::to_string(_lerpedValue));
}

REGISTER_COMPONENT(CurrencyOfferText);

void CurrencyOfferText::Describe(Type<CurrencyOfferText>& type) {
    DESCRIBE_FIELDS(_curencyType, _noMoneyColor);
}

void CurrencyOfferText::OnStart() {
    _curencyBehaviour = Find<CurrencyBehaviour>();
    _costText = Get<ui::Text>();
    // Kept before OnFrame first tints the text, so that the colour can return once the price is
    // affordable.
    _defaultColor = _costText->color;
}

// The price is read from the label each frame, so a changed text is followed without any notice.
void CurrencyOfferText::OnFrame() {
    if (!_curencyBehaviour) throw NullReferenceError("No currency behaviour");
    // A word such as "FREE" is no price.
    const int price = strings::TryParseInt(_costText->GetText()).value_or(0);
    _costText->color = _curencyBehaviour->HaveMoneyForCost(_curencyType, price) ? _defaultColor : _noMoneyColor;
}

REGISTER_COMPONENT(CurrencyIcon);

void CurrencyIcon::Describe(Type<CurrencyIcon>& type) {
    DESCRIBE_FIELDS(_currencyType);
}

void CurrencyIcon::OnStart() {
    // An unknown currency leaves the image as it is.
    if (const Currency* currency = Find<CurrencyBehaviour>()->GetCurency(_currencyType))
        Get<ui::Image>()->sprite = currency->Icon;
}

REGISTER_COMPONENT(CurrencyDrawable);

void CurrencyDrawable::Describe(Type<CurrencyDrawable>& type) {
    DESCRIBE_FIELDS(icon, ValueText);
    DESCRIBE_OPERATIONS(Fade, FadeOut, FadeSwitch);
    // Draw is overloaded, so the cast picks the version that takes just the amount.
    type.Operation("Draw", static_cast<void (CurrencyDrawable::*)(int)>(&CurrencyDrawable::Draw));
}

void CurrencyDrawable::Draw(const ui::Sprite& sprite, int value) {
    icon->sprite = sprite;
    Draw(value);
}

void CurrencyDrawable::Draw(int value) {
    ValueText->SetText(std::to_string(value));
}

void CurrencyDrawable::Fade() {
    iconColorDefault = std::exchange(icon->color, kFaded);
    textColorDefault = std::exchange(ValueText->color, kFaded);
    faded = true;
}

void CurrencyDrawable::FadeOut() {
    // Before the first Fade no colours have been saved, and restoring them would overwrite the
    // real ones.
    if (!faded) return;
    icon->color = iconColorDefault;
    ValueText->color = textColorDefault;
}

void CurrencyDrawable::FadeSwitch(bool dark) {
    dark ? Fade() : FadeOut();
}

}  // namespace vantorra
