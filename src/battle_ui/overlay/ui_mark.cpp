/*
 * Draws a mark in the look that suits its distance: finds the band, sets the colour, then draws
 * the picture and, if the band asks for it, the name in that same colour. A distance outside the
 * bands draws nothing.
 */
#include "battle_ui/overlay/ui_mark.h"

#include "battle_ui/overlay/hud.h"
#include "battle_ui/overlay/ks_gui.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr float kHalfLetterWidth = 3.45F;
constexpr float kLabelDrop = 18;
constexpr Vec2 kLabelSize{200, 20};

}  // namespace

void MarkLod::Describe(Type<MarkLod>& type) {
    DESCRIBE_FIELDS(MarkTexture, DistanceMin, DistanceMax, DrawName, AlphaDistance, AlphaError);
}

// The mark grows more solid with distance. With a `DistanceMax` of 1000 and an `AlphaError` of
// 0.25, a distance of 200 gives 0, 500 gives 0.5 and 800 gives 1.
float MarkLod::AlphaAt(int distance) const {
    if (DistanceMax < 1 || !AlphaDistance) return 1;
    const float share = static_cast<float>(distance) / static_cast<float>(DistanceMax);
    if (share < AlphaError) return 0;
    return share > 1 - AlphaError ? 1 : share;
}

void UIMark::Describe(Type<UIMark>& type) {
    DESCRIBE_FIELDS(Name, MarkList);
}

void UIMark::DrawUIMark(int x, int y, Vec3 color, int distance, std::string_view name) const {
    // The first match wins, so a distance on the edge of two bands takes the one listed earlier.
    const auto level = std::find_if(MarkList.begin(), MarkList.end(), [&](const MarkLod& band) {
        return band.DistanceMin <= distance && distance <= band.DistanceMax;
    });
    if (level == MarkList.end()) return;

    Hud::instance->SetColor(color, level->AlphaAt(distance), false);
    if (level->MarkTexture) {
        KS_GUI::instance->DrawElement(level->MarkTexture, x, y, 1);
    } else {
        log::Error("No GUI Image");
    }
    if (!level->DrawName) return;
    // Centres the name by an estimate: ten letters move it 34.5 pixels to the left.
    const Vec2 corner = Vec2(x, y) + Vec2(-kHalfLetterWidth * static_cast<float>(text::Length(name)), kLabelDrop);
    gui::Label({corner.x, corner.y, kLabelSize.x, kLabelSize.y}, name);
}

}  // namespace vantorra
