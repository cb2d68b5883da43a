#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The older bar of a selected item: one button for the item and one for its upgrades, each with a ButtonDriver.
class UIItemSelected : public Component {
public:
    Ref<ui::Text> ItemLabel, ItemUpgrade;
    Ref<ui::Button> ItemButton, ModifyButton;
    std::string itemGOName;
    bool upgrade = true;

    void SetItemMessage(const std::string& message);
    void SetItemName(const std::string& name);
    void SetItemIdx(const std::string& id);
    void SetItemRecivery(Ref<SceneObject> rec);
    void SetItemGOName(const std::string& name) { itemGOName = name; }
    void SetUpgradeAllowed(bool isTrue) { upgrade = isTrue; }
    void SetItemUpgrade(int upg);
    void SetItemDisplayName(const std::string& name);

    static void Describe(Type<UIItemSelected>& type);

private:
    void OnFrame() override;
};

}  // namespace vantorra
