#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Animator;
enum class CurrencyType;

// The toast that tells of a kill's or a pick-up's reward.
class MainMenuUiKillEffect : public Component {
public:
    ui::Sprite softIcon;
    ui::Sprite hardIcon;
    Ref<ui::Image> currencyIcon;
    Ref<Animator> _animator;
    Ref<ui::Text> _itemName;
    Ref<ui::Text> _text;

    // The caller activates the object first. `text` is a term; the empty text stands for a kill.
    void StartEffect(std::string header, std::string text, CurrencyType currencyType);

    static void Describe(Type<MainMenuUiKillEffect>& type);

private:
    Routine HideLater();
};

}  // namespace vantorra
