#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class Targetable;

enum class Alignment { None, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot };
DESCRIBE_ENUM(Alignment, None, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot);

// The radar: a dot for every target in range, green for friends and red for the others.
class RadarSystem : public Component {
public:
    static inline float Distance = 3000;

    // A quarter of the screen's width, once it runs.
    float Size = 400;
    float Alpha = 0.5F;
    List<ui::Sprite> Navtexture;
    ui::Sprite NavCompass;
    ui::Sprite NavBG;
    Vec2 PositionOffset;
    // World units for one pixel.
    float Scale = 1;
    float DrawScale = 2;
    Alignment PositionAlignment = Alignment::None;
    bool MapRotation = false;
    Ref<SceneObject> Player;
    bool Show = true;
    Color ColorMult;
    // When set, `Scale` and `PositionOffset` are meant for a screen this wide, and follow the real width.
    float referenceWidth = 0;

    // The range of the chosen aircraft, at its radar upgrade's level plus `levelDelta`.
    static float GetCurrentDistance(int levelDelta);
    Vec2 ConvertToNavPosition(Vec3 pos) const;
    void DrawNav(const List<Ref<Targetable>>& enemylists, const ui::Sprite& navtexture);

    static void Describe(Type<RadarSystem>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;
    void FitScreen();
    Vec2 AlignedPosition() const;
    Vec2 Center() const { return inposition + Size / 2; }

    Vec2 inposition;
    float currentDistance = Distance;
};

}  // namespace vantorra
