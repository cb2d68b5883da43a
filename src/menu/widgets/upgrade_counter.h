#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class TextCounterScript;
enum class ModitificationTypeEnum;

// One figure of an aircraft: its value alone, or its value and what the next upgrade makes of it.
class UpgradeCounter : public Component {
public:
    ModitificationTypeEnum upgradeType{};
    Ref<TextCounterScript> currentValue;
    Ref<TextCounterScript> nextValue;
    Ref<ui::Image> arrowImage;

    void SetUpgradeValues(int current, int next);
    void SetValue(int current);
    static void SwitchActive(SceneObject& go, bool state) { go.SetActive(state); }

    static void Describe(Type<UpgradeCounter>& type);
};

}  // namespace vantorra
