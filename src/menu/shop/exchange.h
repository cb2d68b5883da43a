#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// Turns hard currency into soft at a fixed rate.
class MainMenuExchangeBehaviour : public Component {
public:
    Ref<ui::Text> RubyText;
    Ref<ui::Text> GetCreditsText;
    Ref<ui::Slider> Amount;
    Asset<vantorra::Sound> Sound;
    ui::Sprite softIcon;

    void Recalculate();
    void DoExchange();

    static void Describe(Type<MainMenuExchangeBehaviour>& type);

private:
    void OnEnable() override;

    int credits = 0;
    int rubies = 0;
};

}  // namespace vantorra
