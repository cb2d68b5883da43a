#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// The older panel that shows how much money an amount of gold is worth.
class KS_PriceMangerControl : public Component {
public:
    std::string systemSymbols = "1234567890";
    Ref<ui::InputField> GoldInput;
    Ref<ui::Text> Money;
    Ref<ui::Button> TransferButton;

    // The place, from 1, of the first character that is not allowed; 0 when all are.
    int Check(const std::string& txt) const;
    bool CheckSymbol(const std::string& s) const;
    void ManageInput(Ref<ui::InputField> Input);
    void OnSubmit();
    bool CheckMoney() const { return true; }
    void TransferProcess();

    static void Describe(Type<KS_PriceMangerControl>& type);

private:
    void OnFrame() override;
};

}  // namespace vantorra
