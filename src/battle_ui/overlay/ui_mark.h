#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// How a mark looks within one band of distances, both ends included.
struct MarkLod {
    ui::Sprite MarkTexture;
    int DistanceMin = 0;
    int DistanceMax = 0;
    bool DrawName = false;
    bool AlphaDistance = false;
    // The share of the band, at each end, over which the fade stands still.
    float AlphaError = 0.25F;

    float AlphaAt(int distance) const;
    static void Describe(Type<MarkLod>& type);
};

// A mark of the overlay whose look depends on its distance.
struct UIMark {
    std::string Name;
    List<MarkLod> MarkList;

    void DrawUIMark(int x, int y, Vec3 color, int distance, std::string_view name) const;
    static void Describe(Type<UIMark>& type);
};

}  // namespace vantorra
