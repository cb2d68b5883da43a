/*
 * Checks what the battle overlay draws, mostly as numbers: positions on the radar, bounds and
 * counts of painted vertices, fade values and label texts. Tests of drawing run a frame or a GUI
 * pass, paint it into a DrawList and inspect the vertices. Others start a battle or open a small
 * scene, hand a widget its data and let time pass. Many expected coordinates rest on a screen of
 * 1280 by 720.
 */
#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/kill_effect.h"
#include "battle_ui/older/kill_box.h"
#include "battle_ui/older/match_leaders.h"
#include "battle_ui/older/message_queue.h"
#include "battle_ui/older/projections.h"
#include "battle_ui/overlay/hud.h"
#include "battle_ui/overlay/ks_gui.h"
#include "battle_ui/overlay/radar_system.h"
#include "battle_ui/overlay/screen_fade.h"
#include "battle_ui/overlay/ui_mark.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/detail/gui_pass.h"
#include "platform/ui/marker.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_offer.h"
#include "support/battle_test.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using Overlay = BattleTest;

TEST(Marks, FadeWithDistanceBetweenTheirDeadZones) {
    // The fade runs over the middle half of the range, from 250 to 750. At 500 it is half done,
    // (500 - 250) / 500 = 0.5, and outside that span the alpha is exactly 0 or 1.
    const MarkLod level{.DistanceMax = 1000, .AlphaDistance = true};
    EXPECT_EQ(level.AlphaAt(249), 0);
    EXPECT_EQ(level.AlphaAt(500), 0.5F);
    EXPECT_EQ(level.AlphaAt(751), 1);
}

TEST_F(Overlay, TheRadarIsAQuarterOfTheScreenWithNorthUp) {
    StartBattle();
    RadarSystem& radar = *Find<RadarSystem>();
    radar.PositionAlignment = Alignment::RightBot;
    radar.PositionOffset = {};
    // On a screen 1280 wide the radar is 320 across, so in the lower right corner its centre is at
    // 1120, 560. Scale 2 halves distances: 300 east becomes 150 to the right and 100 north becomes
    // 50 up, giving 1270, 510. The height difference of 50 plays no part.
    radar.Scale = 2;
    Step();
    const Vec3 here = pilot->Object().Position();
    EXPECT_LT(math::Distance(radar.ConvertToNavPosition(here + Vec3(300, 50, 100)), Vec2(1270, 510)), 0.01F);
    // Doubling the screen doubles the radar and the distances on it, so the same point lands at
    // exactly twice the coordinates.
    Screen::SetSize(2560, 1440);
    Step();
    EXPECT_LT(math::Distance(radar.ConvertToNavPosition(here + Vec3(300, 50, 100)), Vec2(2540, 1020)), 0.01F);
    EXPECT_EQ(RadarSystem::GetCurrentDistance(0), 3000);
}

TEST_F(Overlay, LinesAndPicturesLandOnTheirPixels) {
    Open("Helpers: {KS_GUI: {}}");
    // Returns the least and greatest corner of what the given function draws, rounded to whole
    // pixels. The drawing has to happen between opening the pass and painting it.
    const auto boundsOf = [](const std::function<void()>& draw) {
        ui::BeginGuiPass();
        draw();
        DrawList list;
        ui::PaintGuiPass(list, false);
        // Starting from the infinities lets the first vertex set both corners. If nothing is drawn
        // they stay infinite and the comparison fails.
        Vec2 least(INFINITY);
        Vec2 most(-INFINITY);
        for (const DrawVertex& vertex : list.Vertices()) {
            least = glm::min(least, vertex.position);
            most = glm::max(most, vertex.position);
        }
        return glm::round(Vec4(least, most));
    };
    const ui::Sprite picture = Texture::Create(Image(5, 9));
    // The picture is 5 wide and 9 high. DrawElement uses the width for both sides and covers 5 by
    // 5 pixels, whereas DrawElementCenter keeps the height and covers 16 to 25.
    EXPECT_EQ(boundsOf([&] { KS_GUI::instance->DrawElement(picture, 10, 20, 1); }), Vec4(8, 18, 13, 23));
    EXPECT_EQ(boundsOf([&] { KS_GUI::instance->DrawElementCenter(picture, 10, 20, 1); }), Vec4(8, 16, 13, 25));
    // A target that a peer has put at the end of the world is marked far off the screen, without an overflow.
    constexpr int kFarthest = std::numeric_limits<int>::max();
    EXPECT_LT(boundsOf([&] { KS_GUI::instance->DrawElement(picture, -kFarthest - 1, kFarthest, 1); }).x, -2e9F);
    // The width of a vertical line lies to one side of it: 2 pixels at x 50 cover 48 to 50.
    EXPECT_EQ(boundsOf([] { Hud::DrawLine(Vec2(50, 10), Vec2(50, 90), 2); }), Vec4(48, 10, 50, 90));
    const Vec4 ring = boundsOf([] { Hud::DrawElipse(200, 100, 50, 1, colors::kRed); });
    // A radius of 50 around 200, 100 gives these bounds, with a tolerance of 3 for the thickness
    // and the segments of the ring.
    EXPECT_LT(glm::length(ring - Vec4(150, 50, 250, 150)), 3);
}

// Every enemy in front of the camera is marked, also where it lies behind an instrument, locked or not.
TEST_F(Overlay, AnEnemyBehindAnInstrumentIsStillMarked) {
    StartBattle();
    pilot->_vehicleTargetArrayCone = 2;
    ASSERT_TRUE(RunUntil([] { return CameraBright::instance->IsBridgeDone(); }));
    const Ref<ui::Box> altitude = ui::MarkerBoard::Instance->covers[1]->Get<ui::Box>();
    const Ref<VehShip> target = AddDummy({0, 0, 300});
    // Counts all painted vertices, not just those of marks, so a result means something only in
    // comparison with another taken in the same setting.
    const auto marksDrawn = [&](Vec3 where) {
        target->Object().SetPosition(where);
        Step();
        DrawList list;
        ui::PaintGuiPass(list, false);
        return list.Vertices().size();
    };
    const Vec3 behindTheAltitude = Camera::Main()->ScreenToWorld(Vec3(altitude->ScreenRect().Center(), 150));
    // A negative depth puts the target behind the camera on the same line of sight. That count is
    // the baseline, with the target still present but out of view.
    const Vec3 behindTheCamera = Camera::Main()->ScreenToWorld(Vec3(altitude->ScreenRect().Center(), -150));
    const std::size_t withoutTarget = marksDrawn(behindTheCamera);
    EXPECT_GT(marksDrawn(behindTheAltitude), withoutTarget);
    // The mark has to appear without a lock, so a locked target would make the count above prove
    // nothing.
    ASSERT_FALSE(pilot->ProximalToSightTarget && pilot->ProximalToSightTarget->Locked());
}

// Among the vehicles on the network a dead one is passed over; one off the network, such as a computer's aircraft of
// a mission, is marked dead or alive.
TEST_F(Overlay, OnlyAVehicleOnTheNetworkIsPassedOverDead) {
    StartBattle();
    ASSERT_TRUE(RunUntil([] { return CameraBright::instance->IsBridgeDone(); }));
    const Vec2 middle(Screen::Width() / 2, Screen::Height() / 2);
    const auto marksDrawn = [&](VehShip& target, float depth) {
        target.Object().SetPosition(Camera::Main()->ScreenToWorld(Vec3(middle, depth)));
        Step();
        DrawList list;
        ui::PaintGuiPass(list, false);
        return list.Vertices().size();
    };
    const Ref<VehShip> offline = AddDummy({0, 0, 300});
    const Ref<VehShip> online = AddBot({300, 0, 300});
    ASSERT_TRUE(!offline->NetView() && online->NetView());
    // Each pair says whether the dead vehicle should still be marked: the one off the network yes,
    // the one on it no.
    for (const auto& [target, marked] : {std::pair{offline, true}, {online, false}}) {
        target->Vehicle_Death = true;
        const std::size_t behind = marksDrawn(*target, -150);
        EXPECT_EQ(marksDrawn(*target, 150) > behind, marked) << target->Object().Name();
        // The finished target is moved far away, so that it adds nothing to the counts for the
        // next one.
        target->Object().SetPosition({0, 0, -900});
    }
}

TEST_F(Overlay, AFadeStartsOverInItsNewDirection) {
    Open("Empty: {}");
    const auto alpha = [] {
        // The value is read through the type description by its name, so renaming _alpha breaks
        // this test at run time and not when compiling.
        return TypeOf<ScreenFade>().FindProperty("_alpha")->read(Find<ScreenFade>().Get()).AsFloat();
    };
    ScreenFade::FadeOut(1);
    RunFor(0.25F);
    EXPECT_NEAR(alpha(), 0.75F, 0.02F);
    // The argument is a speed in alpha per second. The new fade starts from 0 at once instead of
    // going on from 0.75, and after 0.3 seconds 4 * 0.3 = 1.2 is held at 1.
    ScreenFade::FadeIn(4);
    EXPECT_EQ(alpha(), 0);
    RunFor(0.3F);
    EXPECT_EQ(alpha(), 1);
    // The second call must reuse the fade object of the first, as two of them would cover the
    // screen together.
    EXPECT_EQ(FindAll<ScreenFade>().Count(), 1);
}

TEST_F(Overlay, QueuedMessagesTakeTheirTurnsOnTheToast) {
    StartBattle();
    const MainMenuUiKillEffect& toast = *UiPlayerAcircrafthud::Instance->_killEffect;
    UISingleMessage::instance->AddMessage("first");
    UISingleMessage::instance->AddMessage("second");
    // Each message holds the toast for about two seconds: the first is still up at 1.9 and the
    // second has replaced it at 2.2. At 6.4 the queue is empty and the toast has switched itself
    // off.
    RunFor(1.9F);
    EXPECT_EQ(toast._itemName->GetText(), "first");
    RunFor(0.3F);
    EXPECT_EQ(toast._itemName->GetText(), "second");
    RunFor(4.2F);
    EXPECT_FALSE(toast.Object().IsActive());
}

TEST_F(Overlay, TheToastShowsACoinOnlyWithAnAmount) {
    StartBattle();
    MainMenuUiKillEffect& toast = *UiPlayerAcircrafthud::Instance->_killEffect;
    toast.Object().SetActive(true);
    // An empty text hides both the coin and the label, even though a currency is passed along.
    toast.StartEffect("", "powerups/flares", CurrencyType::SOFT);
    EXPECT_FALSE(toast.currencyIcon->Object().IsActive());
    EXPECT_FALSE(toast._itemName->Object().IsActive());
    toast.StartEffect("40", "", CurrencyType::SOFT);
    EXPECT_TRUE(toast.currencyIcon->Object().IsActive());
    EXPECT_EQ(toast._itemName->GetText(), "40");
}

TEST_F(Overlay, TheOlderWidgetsShowWhatTheyAreGiven) {
    StartBattle(RoundType::KS_DEATHMATCH, R"(
Older:
  Canvas: {}
  children:
    Leaders: {template: hud/older/Leaders}
    KillBox: {template: hud/older/KillBox}
    FeedLine: {template: hud/older/FeedLine})");
    UIMatchLeaders& board = *Find<UIMatchLeaders>();
    // One against three is 0.33 and shows as 0.3 in red, and the value 250 shows as 99. The
    // expected text joins the fields without a gap, hence 0.399.
    board.AddPlayerToBoard("Ann", 1, 3, 4, 250, true, true, false, 2, 0);
    // Five against zero must not divide by zero. It shows as 1.0 in green.
    board.AddPlayerToBoard("Bob", 5, 0, 4, 20, false, true, true, 2, 0);
    const List<Ref<UIMatchPlayerLead>> rows = FindAll<UIMatchPlayerLead>();
    EXPECT_EQ(rows[0]->_name->GetText() + rows[0]->_KD->GetText() + rows[0]->_ping->GetText(),
              "Ann [ADMIN][ff0000]0.399");
    EXPECT_EQ(rows[1]->_name->GetText() + rows[1]->_KD->GetText(), "Bob [VIP][00ff00]1.0");

    Find<UIKillMessage>()->SetKillMessage("Ann", "Bob", "Cannon");
    EXPECT_EQ(Find<UIKillMessage>()->killMessage->Plain(), "Ann [Cannon] Bob");
    board.ClearBoard();
    UIKillBox::instance->ClearBoard();
    // The rows and lines are looked for a second after clearing, which leaves time for their
    // removal.
    RunFor(1);
    EXPECT_FALSE(Find<UIMatchPlayerLead>() || Find<UIKillMessage>() || FindObject("FeedLine"));
}

TEST_F(Overlay, ANameShowsOnlyWhileItsObjectIsInPlainSight) {
    Open(R"(
Eye: {tag: MainCamera, Camera: {}}
Wall: {position: [0, 0, 20], BoxCollider: {size: 4}}
Beacon: {position: [0, 0, 50], SphereCollider: {radius: 1}, Projections: {useRayCast: true}})");
    Step(2);
    EXPECT_TRUE(ui::GuiWidgets().empty());
    FindObject("Wall")->SetActive(false);
    Step(2);
    ASSERT_EQ(ui::GuiWidgets().size(), 1U);
    EXPECT_EQ(ui::GuiWidgets()[0].text, "Beacon");
    // The beacon lies straight ahead, at the middle of the screen, 640, 360. A label of 120 by 20
    // centred there begins at 580, 350.
    EXPECT_EQ(ui::GuiWidgets()[0].rect, (Rect{580, 350, 120, 20}));
}

}  // namespace
}  // namespace vantorra
