/*
 * Passes an item's data on to the drivers of two buttons and to two labels. Most setters write
 * straight into the widgets; the upgrade flag and itemGOName are only stored, and the flag is
 * applied on each frame.
 */
#include "menu/older/item_selected.h"

#include "menu/older/widgets.h"
#include "menu/widgets/button_driver.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(UIItemSelected);

void UIItemSelected::Describe(Type<UIItemSelected>& type) {
    DESCRIBE_FIELDS(ItemLabel, ItemUpgrade, ItemButton, ModifyButton, itemGOName, upgrade);
    DESCRIBE_OPERATIONS(SetItemMessage, SetItemName, SetItemIdx, SetItemRecivery, SetItemGOName, SetUpgradeAllowed,
                        SetItemUpgrade, SetItemDisplayName);
}

void UIItemSelected::SetItemMessage(const std::string& message) {
    ItemButton->Get<ButtonDriver>()->_message = message;
    // The caller chooses only the item button's message; this one is fixed.
    ModifyButton->Get<ButtonDriver>()->_message = "ActivateUpgrades";
}

void UIItemSelected::SetItemName(const std::string& name) {
    ItemButton->Get<ButtonDriver>()->_parametr1 = name;
}
void UIItemSelected::SetItemIdx(const std::string& id) {
    ModifyButton->Get<ButtonDriver>()->_parametr1 = id;
}

void UIItemSelected::SetItemRecivery(Ref<SceneObject> rec) {
    ItemButton->Get<ButtonDriver>()->_sendTo = rec;
    ModifyButton->Get<ButtonDriver>()->_sendTo = rec;
}

void UIItemSelected::SetItemUpgrade(int upg) {
    // Levels of 1 and below show nothing: 1 gives an empty text, 2 gives "+2".
    ItemUpgrade->SetText(upg > 1 ? fmt::format("+{}", upg) : std::string());
}
void UIItemSelected::SetItemDisplayName(const std::string& name) {
    ItemLabel->SetText(name);
}
void UIItemSelected::OnFrame() {
    // Reading the flag on each frame lets SetUpgradeAllowed merely store it.
    older::Show(ModifyButton, upgrade);
}

}  // namespace vantorra
