#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

namespace vantorra {
namespace {

// Letters, shapes without a picture and an icon, in the order that a HUD paints them.
TEST(DrawList, PlainShapesJoinTheLettersAroundThemFromTheirWhiteSpot) {
    const Asset<Texture> letters = Texture::Create(Image(64, 64));
    const Asset<Texture> icon = Texture::Create(Image(8, 8));
    const Vec2 white(0.03F, 0.03F);
    DrawList list;
    list.SetWhiteSpot(letters, white);
    list.AddQuad(nullptr, {0, 0, 10, 10});
    list.AddQuad(letters, {10, 0, 10, 10}, {}, {0.5F, 0.5F, 0.1F, 0.1F});
    list.AddQuad(nullptr, {20, 0, 10, 10});
    list.AddQuad(letters, {30, 0, 10, 10}, {}, {0.5F, 0.5F, 0.1F, 0.1F});
    list.AddQuad(icon, {40, 0, 10, 10});
    list.AddQuad(nullptr, {50, 0, 10, 10});
    list.SetClip({0, 0, 30, 30});
    list.AddQuad(nullptr, {60, 0, 10, 10});

    ASSERT_EQ(list.Batches().size(), 4U);
    EXPECT_EQ(list.Batches()[0].texture, letters);
    EXPECT_EQ(list.Batches()[0].indexCount, 4 * 6);
    EXPECT_EQ(list.Batches()[1].texture, icon);
    // After another picture, and under another clip, shapes stay plain.
    EXPECT_EQ(list.Batches()[2].texture, nullptr);
    EXPECT_EQ(list.Batches()[3].texture, nullptr);
    const std::vector<DrawVertex>& vertices = list.Vertices();
    for (const size_t shape : {0, 2}) {
        for (size_t corner = shape * 4; corner < shape * 4 + 4; ++corner) {
            EXPECT_EQ(vertices[corner].uv, white) << corner;
        }
    }
    EXPECT_EQ(vertices[4].uv, Vec2(0.5F, 0.5F));

    // Without a white spot, as for a list that has no letters, each change of picture is a batch.
    list.Clear();
    list.AddQuad(nullptr, {0, 0, 10, 10});
    list.AddQuad(letters, {10, 0, 10, 10});
    EXPECT_EQ(list.Batches().size(), 2U);
}

}  // namespace
}  // namespace vantorra
