/*
 * Moves a target to points close to the screen's edges, paints the marker board by hand and checks
 * the rectangles of the labels it reports. Each point goes from screen to world through the main
 * camera, so the board has to project it back to the same place.
 */
#include "platform/ui/marker.h"

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/painter.h"
#include "support/scene_test.h"

namespace vantorra::ui {
namespace {

using Markers = SceneTest;

// A sign at the screen's edge keeps its name over it and its distance under it wholly on the screen.
TEST_F(Markers, LabelsStayOnTheScreenAtEveryEdge) {
    Open(R"(
Eye: {tag: MainCamera, Camera: {}}
Board: {MarkerBoard: {}}
Target: {position: [0, 0, 100], SphereCollider: {radius: 1}})");
    MarkerBoard& board = *Find<MarkerBoard>();
    board.LocalPlayer = FindObject("Eye");
    const Marker marker{.text = "Разведчик(Wren)", .ShowDynamically = false};
    board.Add(*FindObject("Target")->Get<physics::SphereCollider>(), marker);
    const Vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));

    // On a screen 1280 wide, a share of 0.002 is under 3 pixels from the edge, so a label centred
    // there would stick out. The last point tests two edges at once.
    for (const Vec2& share : {Vec2(0.5F, 0.995F), Vec2(0.5F, 0.005F), Vec2(0.002F, 0.5F), Vec2(0.998F, 0.998F)}) {
        SCOPED_TRACE(testing::Message() << share.x << " " << share.y);
        FindObject("Target")->SetPosition(Camera::Main()->ScreenToWorld(Vec3(share * size, 100)));
        DrawList list;
        Painter painter(list);
        painter.letterScale = Canvas::Scale();
        board.Paint(painter);
        // Without this count the loop below would pass on an empty list.
        ASSERT_EQ(board.ShownLabels().size(), 2U);
        for (const MarkerBoard::ShownLabel& label : board.ShownLabels()) {
            EXPECT_GE(label.rect.x, 0) << label.text;
            EXPECT_GE(label.rect.y, 0) << label.text;
            EXPECT_LE(label.rect.Max().x, size.x) << label.text;
            EXPECT_LE(label.rect.Max().y, size.y) << label.text;
        }
    }
}

}  // namespace
}  // namespace vantorra::ui
