/*
 * Takes the messages of the older store and turns a purchase into equipment in two steps: ItemBuy
 * notes the id, and OnItemParsed equips it once the items have been read.
 */
#include "menu/older/account_panels.h"
#include "profile/customizer/customizer.h"

#include "platform/base/strings.h"
#include "platform/scene/scene.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"

namespace vantorra {

void KS_Customizer::ItemBuy(const std::string& itemIdx, int /*price*/, int /*priceGold*/, int /*count*/) {
    lastItemBuyIdx = itemIdx;
}

void KS_Customizer::OnItemParsed() {
    if (std::exchange(updateFleets, false)) KS_FleetSystem::instance->OnFleetCreated();
    if (lastItemBuyIdx.empty()) return;
    // The id is taken out as it is used, so the next parse does not equip the same purchase again.
    UseItemByDBX(std::exchange(lastItemBuyIdx, ""), "", true, false, true);
    log::Info("TES REPARSED");
}

void KS_Customizer::OnBuyItem() {
    log::Info("OnBuyItem: ");
}

void KS_Customizer::OnNameChanged() {
    scenes::Load(0);
}

bool KS_Customizer::CheckSupportItem(Ref<SceneObject> /*item*/) {
    KS_LodoutData::instance->GetShip();
    return false;
}

std::string KS_Customizer::GetItemDBsmxFromGO(Ref<SceneObject> item) {
    return item->Get<KS_Item>()->GetDBsmx();
}

std::string KS_Customizer::GetEq(const std::string& list, int n, char separator) {
    // Neither what precedes the first separator nor what follows the last is a field.
    const List<std::string> pieces = strings::Split(list, separator);
    // "|a|b|" splits into four pieces, the outer two empty: 1 gives "a", 2 gives "b", and 0 or 3
    // gives an empty text.
    return n >= 1 && n < pieces.Count() - 1 ? pieces[n] : "";
}

}  // namespace vantorra
