#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class TimedUpdate;

// Shows the running upgrade's icon under scrolling stripes for as long as no other can be started.
class UpgradeInProgressTexutre : public Component {
public:
    ui::Sprite defaultSprite;
    Ref<ui::Image> UpgradeIcon;
    Ref<ui::Image> upgradeInProgressTexture;
    float speed = 10;

    UpgradeInProgressTexutre();
    ~UpgradeInProgressTexutre() override;

    static void Describe(Type<UpgradeInProgressTexutre>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void Refresh(TimedUpdate& timer);

    std::unique_ptr<TimedUpdate> updateOncePerSecond;
};

}  // namespace vantorra
