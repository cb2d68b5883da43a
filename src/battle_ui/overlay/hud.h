#pragma once

#include "battle_ui/overlay/ui_mark.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Camera;
class Mothership;
class Targetable;
class TweenAlpha_StandartGUI;
class VehShip;

// The immediate-mode layer of the battle screen: target and lock marks, and the carriers' landing aids. It also owns
// the warning that shows while the aircraft is leaving the battle area.
class Hud : public Component {
public:
    static inline Ref<Hud> instance;

    // Set by the local aircraft when it starts.
    Ref<VehShip> Vehicle;
    List<UIMark> UIMarkList;
    Ref<SceneObject> ShipGUIRoot;
    Ref<SceneObject> ShipUIRoot;
    Ref<SceneObject> KilledByPanel;
    Color defColor;
    Ref<TweenAlpha_StandartGUI> BackOrDiePanel;
    bool _damagedStatus = true;
    ui::Sprite mouseElement;
    ui::Sprite curTargetElement;
    ui::Sprite secTargetElement;
    ui::Sprite ActionButton;

    void SetEnableDraw(bool state, bool /*panels_disable*/, bool /*werekillded*/) { _drawTrue = state; }
    void ActivateAutodistruct(bool state);
    void SetDamageStatus(bool status) { _damagedStatus = status; }

    // With `red`, a damaged status turns the colour into a pulsing red.
    Color SetColor(float r, float g, float b, float a, bool red);
    Color SetColor(Vec3 color, float a, bool red) { return SetColor(color.r, color.g, color.b, a, red); }
    // In GUI pixels, with the depth; zero for what lies behind the camera.
    Vec3 ProjectOn2D(const SceneObject& pos) const;

    static void DrawLine(Vec2 pointA, Vec2 pointB, Color color = colors::kWhite, float width = 1);
    static void DrawLine(Vec2 pointA, Vec2 pointB, float width) { DrawLine(pointA, pointB, colors::kWhite, width); }
    static void DrawLine(const Rect& rect, Color color = colors::kWhite, float width = 1);
    static void DrawLine(const Rect& rect, float width) { DrawLine(rect, colors::kWhite, width); }
    static void DrawLine(const Camera& camera, Vec3 pointA, Vec3 pointB, Color color, float width = 1);
    static void DrawElipse(int x, int y, float radius, int width, Color color);

    // The aircraft HUD and the kill camera show these things; the overlay has nothing to add.
    void EnableSpecCrosshair(bool /*state*/) {}
    void SetKilledBy(std::string_view /*name*/, std::string_view /*vehicle*/, std::string_view /*hp*/) {}
    void SetAutodistructTime(int /*time*/) {}
    void ToogleHudActive() {}
    void SetHudActive(bool /*state*/) {}
    void UpdateInterface() {}

    static void Describe(Type<Hud>& type);

private:
    // The places in UIMarkList.
    enum class Mark { Turret, Carrier, Waypoint, Touchdown, LandingZone };

    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnGui() override;

    bool IsEnemy(Targetable& target) const;
    void DrawTarget(Targetable& target);
    void DrawCarrier(Mothership& carrier);
    bool MayLandOn(Mothership& carrier) const;
    void DrawLandingAids(Mothership& carrier);
    void DrawApproachPath(Mothership& carrier);
    void DrawLandingZone(Mothership& carrier);
    void DrawMark(Mark mark, Ref<SceneObject> place, Color color, std::string_view label = {}) const;

    Ref<ui::Text> backOrDireText;
    bool _drawTrue = true;
    List<Ref<Mothership>> theMothership;
};

}  // namespace vantorra
