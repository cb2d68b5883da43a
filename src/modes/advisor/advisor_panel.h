#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Text;
}
class Sound;

// The panel in which the advisor speaks, in the menu and in the training flight. It chimes whenever it opens.
class AdvisorUIPanel : public Component {
public:
    Ref<ui::Text> text;
    Asset<Sound> openSound;

    static void Describe(Type<AdvisorUIPanel>& type);

private:
    void OnEnable() override { StartRoutine(Chime()); }
    Routine Chime();
};

}  // namespace vantorra
