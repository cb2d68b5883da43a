#pragma once

#include "core/mission_status.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Sound;

// The round's result. Whenever it becomes active it shows and sounds the result, and offers fuel for an empty tank.
class UiWinStatus : public Component {
public:
    MissionStatus _winStatus = MissionStatus::WIN;
    Ref<ui::Text> _missioNStatusText;
    Asset<Sound> _winSound;
    Asset<Sound> _loseSound;
    Ref<SceneObject> _FuelRectTransform;
    Ref<SceneObject> _RefuelButtonTransform;
    Ref<ui::Text> _RefuelButtonPrice;

    static void Describe(Type<UiWinStatus>& type);

private:
    void OnEnable() override;
    void OfferRefuel();
};

}  // namespace vantorra
