/*
 * Places the radar on the screen and draws it with its dots, background and compass. OnStart takes
 * the range once; each OnFrame then follows the screen's width, works out `inposition` and decides
 * whether to show, and OnGui draws from those values. Positions on the radar are reckoned from
 * Center(), which depends on both `inposition` and `Size`.
 */
#include "battle_ui/overlay/radar_system.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "modes/game_mode.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/upgrades/upgrade_manager.h"
#include "profile/upgrades/upgrade_modification.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kShareOfScreen = 0.25F;

void DrawAbout(const ui::Sprite& picture, Vec2 center, Vec2 size) {
    gui::DrawSprite({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, picture);
}

}  // namespace

REGISTER_COMPONENT(RadarSystem);

void RadarSystem::Describe(Type<RadarSystem>& type) {
    DESCRIBE_FIELDS(Size, Alpha, Navtexture, NavCompass, NavBG, PositionOffset, Scale, DrawScale, PositionAlignment,
                    MapRotation, Player, Show, ColorMult, referenceWidth);
    DESCRIBE_PROPERTIES(currentDistance, inposition);
}

// The modification is added to the base range, not put in its place; with no aircraft chosen the
// base range stands alone.
float RadarSystem::GetCurrentDistance(int levelDelta) {
    const Ref<KS_Item> ship = KS_LodoutData::instance->ShipItem;
    if (!ship) return Distance;
    return Distance + UpgradeManager::Instance->GetCurrentModification(ModitificationTypeEnum::Radar, Distance,
                                                                       ship->GetDBidx(), levelDelta);
}

void RadarSystem::OnStart() {
    FitScreen();
    currentDistance = GetCurrentDistance(0);
}

void RadarSystem::FitScreen() {
    const auto width = static_cast<float>(Screen::Width());
    Size = width * kShareOfScreen;
    if (referenceWidth <= 0) return;
    // The real width becomes the new reference, so calling this every frame does not compound.
    // From a reference of 1000 to a screen of 2000 the growth is 2: a `Scale` of 1 becomes 0.5 and
    // an offset of 10 becomes 20, and the next call finds a growth of 1.
    const float growth = width / std::exchange(referenceWidth, width);
    Scale /= growth;
    PositionOffset *= growth;
}

void RadarSystem::OnFrame() {
    FitScreen();
    if (!Player) Player = Object();
    // ConvertToNavPosition divides by `Scale`.
    if (Scale <= 0) Scale = 1;
    inposition = AlignedPosition() + PositionOffset;
    Show = BattleUIManager::Instance->CurrentState == InGameStateWindowEnum::Game;
}

// Gives the top left corner of the radar. On a screen of 1600 by 900 `Size` is 400, so RightBot
// gives (1200, 500) and MiddleBot (600, 500). LeftTop and None both come to the origin.
Vec2 RadarSystem::AlignedPosition() const {
    const Vec2 far = Vec2(Screen::Width(), Screen::Height()) - Size;
    const float middle = static_cast<float>(Screen::Width() / 2) - Size / 2;
    switch (PositionAlignment) {
        case Alignment::RightTop: return {far.x, 0};
        case Alignment::LeftBot: return {0, far.y};
        case Alignment::RightBot: return far;
        case Alignment::MiddleTop: return {middle, Size};
        case Alignment::MiddleBot: return {middle, far.y};
        default: return {};
    }
}

// Height is ignored, and z is negated because GUI height grows downwards. With a `Scale` of 2, a
// point 100 further along x and 60 along z lands 50 pixels right of the centre and 30 above it.
Vec2 RadarSystem::ConvertToNavPosition(Vec3 pos) const {
    if (!Player) return {};
    const Vec3 offset = pos - Player->Position();
    return Center() + Vec2(offset.x, -offset.z) / Scale;
}

void RadarSystem::OnGui() {
    if (!Show || !Player) return;
    const float heading = Player->Euler().y;
    // The turn stays in force for what is drawn after it, so the dots and the background turn
    // against the heading.
    if (MapRotation) gui::Rotate(-heading, Center());
    DrawNav(GameMode::instance->Targets, Navtexture.front());

    gui::SetColor(ColorMult.WithAlpha(Alpha));
    DrawAbout(NavBG, Center(), Vec2(Size));
    // The compass comes last so that it alone takes this turn.
    gui::Rotate(heading, Center());
    DrawAbout(NavCompass, Center(), NavCompass.Size());
}

void RadarSystem::DrawNav(const List<Ref<Targetable>>& enemylists, const ui::Sprite& navtexture) {
    const float dotRadius = std::trunc(navtexture.Size().x / 2);
    for (const Ref<Targetable>& target : enemylists) {
        if (!target || &target->Object() == Player.Get()) continue;
        const Vec3 position = target->Object().Position();
        // Unlike the dot's place, this distance counts height. The reach grows with `Scale`: 3000
        // at a `Scale` of 2 lets in targets up to 6000 away.
        if (math::Distance(position, Player->Position()) > currentDistance * Scale) continue;
        const Vec2 point = ConvertToNavPosition(position);
        // The whole dot must fit in the circle: with a `Size` of 400 and a radius of 8, a dot 192
        // pixels from the centre is already left out.
        if (math::Distance(point, Center()) + dotRadius >= Size / 2) continue;
        const Ref<VehShip> vehicle = target->GetVehicle();
        // Targets that are not vehicles keep their dot.
        if (vehicle && (vehicle->Vehicle_Death || vehicle->IsObserver())) continue;

        gui::SetColor(target->_isAllyForLocalPlayer ? colors::kGreen : colors::kRed);
        // A `DrawScale` of 2 halves the dot; values below 1 do not enlarge it.
        DrawAbout(navtexture, point, navtexture.Size() / std::max(DrawScale, 1.0F));
    }
}

}  // namespace vantorra
