/*
 * Draws the marks over targets on each GUI pass and holds the line, colour and projection helpers
 * that the carriers' aids share. OnStart gathers the carriers once; OnGui checks whether the
 * overlay may show, then goes through the game mode's targets and after them the carriers. Colour
 * is state of the GUI: SetColor has to come before the drawing it is meant for, and it holds until
 * the next change.
 */
#include "battle_ui/overlay/hud.h"

#include "ai/carrier/mothership.h"
#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/hud_color.h"
#include "battle_ui/overlay/ks_gui.h"
#include "menu/widgets/alpha_tweens.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Targets at this depth or nearer are left out, and with them the zero that ProjectOn2D gives for
// a point it can't show.
constexpr float kLeastDepth = 0.1F;
constexpr float kPulseRate = 20;
// Twenty steps of 18 degrees make a full turn, so the twenty-first point, at 20 + 360 = 380
// degrees, falls on the first.
constexpr int kEllipseFirstAngle = 20;
constexpr int kEllipseStep = 18;
constexpr int kEllipsePoints = 21;

void DrawAt(const ui::Sprite& picture, Vec2 point) {
    KS_GUI::instance->DrawElement(picture, math::TruncateToInt(point.x), math::TruncateToInt(point.y), 1);
}

// Gives null when the vehicle keeps no record of the target; DrawTarget then takes both progress
// and highlight as 0.
TargetRecord LockOn(const Targetable& target, const VehShip& vehicle) {
    for (const TargetRecord& record : vehicle.VehicleTargets) {
        if (record && record->Target() == &target) return record;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(Hud);

void Hud::Describe(Type<Hud>& type) {
    DESCRIBE_FIELDS(UIMarkList, ShipGUIRoot, ShipUIRoot, KilledByPanel, defColor, BackOrDiePanel, _damagedStatus,
                    mouseElement, curTargetElement, secTargetElement, ActionButton);
    DESCRIBE_OPERATIONS(ActivateAutodistruct, SetDamageStatus);
    DESCRIBE_PROPERTIES(_drawTrue);
}

void Hud::OnStart() {
    backOrDireText = BackOrDiePanel->Get<ui::Text>();
    for (const Ref<SceneObject>& object : FindAllWithTag(Mothership::kTag)) {
        if (const Ref<Mothership> carrier = object->Get<Mothership>()) theMothership.Add(carrier);
    }
}

void Hud::OnGui() {
    // `Vehicle` is tested before its death flag is read, and what OnGui calls further down relies
    // on it being set.
    if (!_drawTrue || !Vehicle || Vehicle->Vehicle_Death) return;
    if (BattleUIManager::Instance->CurrentState != InGameStateWindowEnum::Game) return;
    if (CameraBright::instance && !CameraBright::instance->IsBridgeDone()) return;

    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        if (target && IsEnemy(*target)) DrawTarget(*target);
    }
    // A finished landing hides only the carriers' marks; the targets above are drawn all the same.
    if (Vehicle->GetLandingComplete()) return;
    for (const Ref<Mothership>& carrier : theMothership) {
        if (carrier) DrawCarrier(*carrier);
    }
}

// Whatever is not marked as an ally and is not a networked vehicle counts as an enemy.
bool Hud::IsEnemy(Targetable& target) const {
    if (target._isAllyForLocalPlayer) return false;
    const Ref<VehShip> other = target.Get<VehShip>();
    // Only a vehicle on the network is passed over as the own, a dead one or a teammate.
    if (!other || !other->NetView()) return true;
    if (other == Vehicle || other->Vehicle_Death) return false;
    // A vehicle without a pilot is an enemy too; that test comes first because there is no team to
    // read.
    return !other->Pilot || other->Pilot->Team != Vehicle->Pilot->Team;
}

// The lock mark starts twice as far from the middle of the screen as its target, and slides onto it.
void Hud::DrawTarget(Targetable& target) {
    const Vec3 point = ProjectOn2D(target.Object());
    if (point.z <= kLeastDepth) return;
    const TargetRecord lock = LockOn(target, *Vehicle);
    const bool isLocked = lock && lock->GetLockedStatus();
    const float progress = lock ? lock->GetLockProcent() : 0;
    const float highlight = lock ? lock->GetTargetHighlight() : 0;
    if (progress > 0 && !isLocked) {
        SetColor(1, 0, 0, 1, true);
        // On a 1920 by 1080 screen a target at (1160, 540) lies 200 pixels right of the middle. At
        // a progress of 0.25 its lock mark stands at 1160 + 0.75 * 200 = 1310, and it closes in on
        // 1160 as the progress nears 1.
        const Vec2 fromCenter = Vec2(point) - Vec2(Screen::Width() / 2, Screen::Height() / 2);
        DrawAt(mouseElement, Vec2(point) + (1 - progress) * fromCenter);
    }
    // Sets the colour again, as the lock mark may have changed it. A highlight of 0 gives red and
    // 1 gives white, unless the damaged status puts its pulse in their place.
    SetColor(1, highlight, highlight, 1, true);
    DrawAt(isLocked ? curTargetElement : secTargetElement, point);
}

Color Hud::SetColor(float r, float g, float b, float a, bool red) {
    // With `a` at 1 the opacity passed on swings between 0 and 2, one wave taking about 0.31
    // seconds.
    if (_damagedStatus && red) return KS_GUI::instance->SetCustomColor(1, 0, 0, std::sin(kPulseRate * time::Now()) + a);
    return KS_GUI::instance->SetCustomColor(r, g, b, a);
}

Vec3 Hud::ProjectOn2D(const SceneObject& pos) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    const Vec3 point = camera->WorldToScreen(pos.Position());
    // Screen height is counted from the bottom and GUI height from the top: on a screen 1080 high,
    // 1000 becomes 80. A missing camera gives the same zero as a point behind it, so callers need
    // only test the depth.
    return point.z > 0 ? Vec3(point.x, static_cast<float>(Screen::Height()) - point.y, point.z) : Vec3();
}

void Hud::ActivateAutodistruct(bool state) {
    BackOrDiePanel->SetEnabled(state);
    BackOrDiePanel->DefaultColor = state ? colors::kRed : BattleUIChangeColor::Normal();
    if (!state) BackOrDiePanel->Reset();
    BackOrDiePanel->Object().SetActive(state);
}

// Draws a flat rectangle turned about its start: from (0, 0) to (30, 40) it is 50 long and turned
// by about 53 degrees. The turn must precede FillRect, and the old matrix and colour are put back
// so that later drawing is not affected.
void Hud::DrawLine(Vec2 pointA, Vec2 pointB, Color color, float width) {
    const Color oldColor = gui::GetColor();
    const glm::mat3 oldMatrix = gui::GetMatrix();
    const Vec2 start = glm::trunc(pointA);
    const Vec2 way = glm::trunc(pointB) - start;
    gui::SetColor(color);
    gui::Rotate(std::atan2(way.y, way.x) * math::kRadToDeg, start);
    gui::FillRect({start.x, start.y, math::Length(way), width});
    gui::SetMatrix(oldMatrix);
    gui::SetColor(oldColor);
}

// Draws the diagonal between the rectangle's two corners, not its outline.
void Hud::DrawLine(const Rect& rect, Color color, float width) {
    DrawLine(rect.Min(), rect.Max(), color, width);
}

void Hud::DrawLine(const Camera& camera, Vec3 pointA, Vec3 pointB, Color color, float width) {
    DrawLine(Vec2(camera.WorldToScreen(pointA)), Vec2(camera.WorldToScreen(pointB)), color, width);
}

// With one radius for both axes the shape is a circle, made of straight pieces; the modulo joins
// the last point to the first.
void Hud::DrawElipse(int x, int y, float radius, int width, Color color) {
    const auto pointAt = [&](int index) {
        const float angle = static_cast<float>(kEllipseFirstAngle + kEllipseStep * index) * math::kDegToRad;
        return Vec2(x, y) + Vec2(std::sin(angle), std::cos(angle)) * radius;
    };
    for (int index = 0; index < kEllipsePoints; ++index) {
        DrawLine(pointAt(index), pointAt((index + 1) % kEllipsePoints), color, static_cast<float>(width));
    }
}

}  // namespace vantorra
