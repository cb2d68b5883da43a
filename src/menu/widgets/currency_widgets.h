#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// A counter that runs to the player's amount of a currency, or to a value that its owner sets.
class CurrencyUiView : public Component {
public:
    Ref<ui::Image> Icon;
    Ref<ui::Text> Value;
    CurrencyType Type{};
    // Starts at the player's amount instead of 0.
    bool _maxLerpOnStart = true;
    bool AutoGetValueFromProfile = true;
    int RealValue = 0;

    static void Describe(vantorra::Type<CurrencyUiView>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Ref<CurrencyBehaviour> _currencyBehaviour;
    int _lerpedValue = 0;
};

// Colours the price on its object while the player cannot pay it.
class CurrencyOfferText : public Component {
public:
    CurrencyType _curencyType{};
    Color _noMoneyColor = colors::kRed;

    static void Describe(Type<CurrencyOfferText>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<CurrencyBehaviour> _curencyBehaviour;
    Ref<ui::Text> _costText;
    Color _defaultColor;
};

// Puts a currency's icon on the image of its object.
class CurrencyIcon : public Component {
public:
    CurrencyType _currencyType{};

    static void Describe(Type<CurrencyIcon>& type);

private:
    void OnStart() override;
};

// An icon with an amount, which can be greyed out.
class CurrencyDrawable : public Component {
public:
    Ref<ui::Image> icon;
    Ref<ui::Text> ValueText;

    virtual void Draw(const ui::Sprite& sprite, int value);
    virtual void Draw(int value);
    virtual void Fade();
    virtual void FadeOut();
    void FadeSwitch(bool dark);

    static void Describe(Type<CurrencyDrawable>& type);

private:
    Color textColorDefault;
    Color iconColorDefault;
    bool faded = false;
};

}  // namespace vantorra
