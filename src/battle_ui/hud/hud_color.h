#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Paints chosen parts of the HUD in one colour, and publishes that as the HUD's normal colour.
class BattleUIChangeColor : public Component {
public:
    static inline Ref<BattleUIChangeColor> Instance;

    Color uiColor;
    List<Ref<ui::Image>> images;
    List<Ref<ui::Image>> rawImages;
    List<Ref<ui::Text>> texts;

    static Color Normal() { return Instance->uiColor; }

    static void Describe(Type<BattleUIChangeColor>& type);

private:
    void OnCreate() override;
};

}  // namespace vantorra
