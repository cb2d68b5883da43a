#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Player;
class VehShip;
namespace relay {
class View;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

// The HUD panel that names the killer, his rank and his aircraft after the local player's death.
class UiKillCamera : public Component {
public:
    Ref<ui::Text> KillerName;
    Ref<ui::Text> KillerRankText;
    Ref<ui::Text> KillerShip;
    Ref<ui::Image> KillerRank;

    void SetKiller(Ref<relay::View> killerView);

    static void Describe(Type<UiKillCamera>& type);

private:
    void OnFrame() override;
    int KillerRankNumber() const;

    Ref<relay::View> _killerView;
    Ref<VehShip> vehShip;
    Ref<Player> Pilot;
};

}  // namespace vantorra
