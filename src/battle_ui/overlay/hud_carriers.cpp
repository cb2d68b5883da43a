/*
 * Draws what a carrier adds to the overlay: its name and turrets, and the aids for landing on it.
 * DrawCarrier leaves out the first group once the landing is under way and asks MayLandOn before
 * it draws the second. The marks go through DrawMark, which needs `Vehicle` to be set; OnGui sees
 * to that before it calls in here.
 */
#include "ai/carrier/mothership.h"
#include "ai/turrets/turret_mount.h"
#include "battle_ui/overlay/hud.h"
#include "battle_ui/overlay/ks_gui.h"
#include "platform/text/localization.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kActionBlinkRate = 10;

Vec3 Channels(Color color) {
    return {color.r, color.g, color.b};
}

}  // namespace

// `UIMarkList` must have an entry for each `Mark`, in the order of the enum. The distance is
// measured from the vehicle, not the camera, and cut to a whole number.
void Hud::DrawMark(Mark mark, Ref<SceneObject> place, Color color, std::string_view label) const {
    const Vec3 point = place ? ProjectOn2D(*place) : Vec3();
    // A null place has zero depth as well, so below this line `place` can be read.
    if (point.z <= 0) return;
    const int distance = math::TruncateToInt(math::Distance(place->Position(), Vehicle->Object().Position()));
    UIMarkList[static_cast<int>(mark)].DrawUIMark(math::TruncateToInt(point.x), math::TruncateToInt(point.y),
                                                  Channels(color), distance, label);
}

void Hud::DrawCarrier(Mothership& carrier) {
    SetColor(Channels(defColor), 1, true);
    if (!Vehicle->GetLandingProcess()) {
        DrawMark(Mark::Carrier, carrier.Object(), defColor, carrier.GetMothrshipName());
        for (const Ref<MothershipTurret>& turret : carrier.GetWeapons()) {
            if (turret && turret->Enable)
                DrawMark(Mark::Turret, turret->TurretPlace, defColor, turret->GetWeaponName());
        }
    }
    if (MayLandOn(carrier)) DrawLandingAids(carrier);
}

// The deck is ours when it is empty or when we are the ship parked on it. The test for a non-empty
// `LandingWay` is what lets the landing aids read its front and back.
bool Hud::MayLandOn(Mothership& carrier) const {
    const bool isDeckOurs = carrier.EmptyLanding() || carrier.GetParkingShip() == Vehicle;
    return !carrier.LandingWay.empty() && isDeckOurs && !Vehicle->GetLandinBlock();
}

void Hud::DrawLandingAids(Mothership& carrier) {
    // Too much speed reddens the waypoints of the landing stage and the touchdown mark; the path
    // and the zone keep `defColor`.
    const bool isTooFast = static_cast<float>(Vehicle->GetSpeed()) > Vehicle->GetLandingSpeedOptimal();
    const Color landingColor = isTooFast ? colors::kRed : defColor;
    if (carrier.GetLandingStage()) {
        for (const Ref<SceneObject>& waypoint : carrier.GetLandingWaypointList()) {
            DrawMark(Mark::Waypoint, waypoint, landingColor);
        }
    } else {
        DrawApproachPath(carrier);
    }

    if (Vehicle->GetLandingProcess()) return DrawMark(Mark::Touchdown, carrier.LandingWay.back(), landingColor);
    DrawLandingZone(carrier);
    DrawMark(Mark::Waypoint, carrier.LandingWay.back(), defColor);
}

// A waypoint that is missing or behind the camera has zero depth and drops both lines that touch
// it: if the second of three is hidden, nothing is drawn.
void Hud::DrawApproachPath(Mothership& carrier) {
    Vec3 last;
    for (const Ref<SceneObject>& waypoint : carrier.LandingWay) {
        const Vec3 point = waypoint ? ProjectOn2D(*waypoint) : Vec3();
        if (last.z > 0 && point.z > 0) DrawLine(Vec2(last), Vec2(point), defColor);
        last = point;
    }
}

void Hud::DrawLandingZone(Mothership& carrier) {
    const Ref<SceneObject> zone = carrier.LandingWay.front();
    const Vec3 point = zone ? ProjectOn2D(*zone) : Vec3();
    if (point.z <= 0) return;
    DrawMark(Mark::LandingZone, zone, defColor, text::Translate("Landing Zone"));
    if (!carrier.GetLandingDetected()) return;

    // The button blinks: a wave lasts about 0.63 seconds, and for half of it the opacity is below
    // zero. Passing false keeps the damaged pulse out.
    SetColor(1, 1, 1, std::sin(kActionBlinkRate * time::Now()), false);
    KS_GUI::instance->DrawElement(ActionButton, math::TruncateToInt(point.x), math::TruncateToInt(point.y), 1);
    SetColor(Channels(defColor), 1, true);
}

}  // namespace vantorra
