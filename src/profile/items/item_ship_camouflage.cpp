/*
 * Supplies the paint of an item and a picture for it in the menus. The item's own icon comes
 * first; failing that, a piece is cut from the decal or the texture, once, and kept.
 */
#include "profile/items/item_ship_camouflage.h"

#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"

namespace vantorra {
namespace {

// Shares of the picture, from its bottom left.
constexpr Rect kMiddleOfDecal{0.1F, 0.1F, 0.8F, 0.8F};
constexpr Rect kLowerHalf{0, 0, 1, 0.5F};

ui::Sprite CutOut(const Texture& texture, const Rect& share) {
    const Image& whole = texture.Pixels();
    const Vec2 size = texture.Size();
    const glm::ivec2 extent(share.Size() * size);
    // Shares are measured from the bottom, pixel rows from the top, hence the flip. The lower half
    // of a 200 by 100 texture is 200 by 50 pixels starting at (0, 50).
    const glm::ivec2 topLeft(Vec2(share.x, 1 - share.Max().y) * size);

    Image piece(extent.x, extent.y);
    for (int y = 0; y < extent.y; ++y) {
        for (int x = 0; x < extent.x; ++x) {
            piece.At(x, y) = whole.At(topLeft.x + x, topLeft.y + y);
        }
    }
    return Texture::Create(std::move(piece), texture.Name());
}

}  // namespace

REGISTER_COMPONENT(ItemShipCamouflage);

void ItemShipCamouflage::Describe(Type<ItemShipCamouflage>& type) {
    DESCRIBE_FIELDS(_camouflage, _isDefault);
}

const Camouflage& ItemShipCamouflage::Camouflage() {
    // Clears the stored paint itself, so code that needs the default's missing texture must come
    // through here and not read the field.
    if (_isDefault) _camouflage.Texture = nullptr;
    return _camouflage;
}

ui::Sprite ItemShipCamouflage::CamoIcon() {
    if (const ui::Sprite& icon = Get<KS_Item>()->_icon) return icon;
    // Built only once: a later change of the paint does not alter the icon.
    if (!_chacedCamoIcon) _chacedCamoIcon = BuildIcon();
    return _chacedCamoIcon;
}

ui::Sprite ItemShipCamouflage::BuildIcon() {
    const vantorra::Camouflage& paint = Camouflage();
    // A decal picture is preferred, except for the default decal.
    if (paint.Decals && Get<KS_Item>()->_dBidx != item_ids::kDefaultDecal) return CutOut(*paint.Decals, kMiddleOfDecal);
    // The default camouflage has no texture of its own here, so the loadout's default one stands
    // in.
    return CutOut(paint.Texture ? *paint.Texture : *KS_LodoutData::instance->DefaultCamouflage.Texture, kLowerHalf);
}

}  // namespace vantorra
