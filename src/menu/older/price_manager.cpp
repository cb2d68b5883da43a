/*
 * Keeps a money amount in step with the gold typed into a field. On each frame the field is
 * checked for disallowed characters, then its number is multiplied by the player's transfer price
 * and written to Money. TransferProcess starts the busy overlay of KS_RequestOperator.
 */
#include "menu/older/price_manager.h"

#include "menu/older/request_operator.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/control.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "profile/ks_player_info.h"

namespace vantorra {

REGISTER_COMPONENT(KS_PriceMangerControl);

void KS_PriceMangerControl::Describe(Type<KS_PriceMangerControl>& type) {
    DESCRIBE_FIELDS(systemSymbols, GoldInput, Money, TransferButton);
    DESCRIBE_OPERATIONS(OnSubmit, TransferProcess);
}

void KS_PriceMangerControl::OnFrame() {
    ManageInput(GoldInput);
    OnSubmit();
}

bool KS_PriceMangerControl::CheckSymbol(const std::string& s) const {
    return List<std::string>(text::Characters(systemSymbols)).Contains(s);
}

int KS_PriceMangerControl::Check(const std::string& txt) const {
    const List<std::string> characters = text::Characters(txt);
    for (int index = 0; index < characters.Count(); ++index) {
        // For "12a4" the index is 2 and the result 3.
        if (!CheckSymbol(characters[index])) return index + 1;
    }
    return 0;
}

// Only has the field draw its text anew.
void KS_PriceMangerControl::ManageInput(Ref<ui::InputField> Input) {
    if (Check(Input->GetText()) != 0) Input->SetText(Input->GetText());
}

void KS_PriceMangerControl::OnSubmit() {
    if (GoldInput->GetText().empty()) {
        TransferButton->Object().SetActive(false);
        return;
    }
    const std::optional<int> gold = strings::TryParseInt(GoldInput->GetText());
    // Text that does not parse leaves the button and the sum as they were, whereas an empty field
    // hides the button.
    if (!gold) return;
    // The factor is widened before multiplying: 2,000,000 gold at a price of 2,000 makes
    // 4,000,000,000, more than a 32-bit int holds.
    const std::string money = std::to_string(std::int64_t{*gold} * KS_PlayerInfo::instance->GetTransferPrice());
    // This runs on every frame, so only a changed sum is logged; the comparison needs the old text
    // and must come before SetText.
    if (money != Money->GetText()) log::Info(fmt::format("OnSubmit: {}", *gold));
    TransferButton->Object().SetActive(CheckMoney());
    Money->SetText(money);
}

void KS_PriceMangerControl::TransferProcess() {
    if (!CheckMoney() || !strings::TryParseInt(GoldInput->GetText())) return;
    log::Info("TransferProcess");
    KS_RequestOperator::instance->StartOperator();
}

}  // namespace vantorra
