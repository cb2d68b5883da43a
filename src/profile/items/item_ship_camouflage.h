#pragma once

#include "core/camouflage.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// The paint of a camouflage or decal item.
class ItemShipCamouflage : public Component {
public:
    vantorra::Camouflage _camouflage;
    bool _isDefault = false;

    // The default camouflage has no texture, so that each ship keeps its own.
    const vantorra::Camouflage& Camouflage();
    // The item's icon, or else a cut-out of the paint.
    ui::Sprite CamoIcon();

    static void Describe(Type<ItemShipCamouflage>& type);

private:
    ui::Sprite BuildIcon();

    ui::Sprite _chacedCamoIcon;
};

}  // namespace vantorra
