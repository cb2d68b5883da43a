#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// The banner that follows a purchase or an upgrade. The caller activates it, and it hides itself again.
class MainMenuUiBuyEffect : public Component {
public:
    Ref<Animator> _animator;
    Ref<ui::Text> _itemName;
    Ref<ui::Text> actionName;
    Ref<ui::Image> _icon;

    void StartEffect(Ref<KS_Item> item, const std::string& actionTerm);
    void StartEffect(const ui::Sprite& icon, const std::string& actionTerm);

    static void Describe(Type<MainMenuUiBuyEffect>& type);

private:
    Routine Play(std::string trigger);
};

}  // namespace vantorra
