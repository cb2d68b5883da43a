/*
 * Writes one radio line into the panel's widgets and switches the panel's root object on and off
 * around it.
 */
#include "modes/dialogue/dialogue_panel.h"

#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(UiDialogueBehaiour);

void DialogInterface::Describe(Type<DialogInterface>& type) {
    DESCRIBE_FIELDS(DialogLabel, AuthorLabel, Icon, BlackSprite);
}

void DialogInterface::ShowScreen(const std::string& dialog, const std::string& author, ui::Sprite icon,
                                 bool blackSide) {
    // BlackSprite may be left unset, but both labels must be assigned.
    if (BlackSprite) BlackSprite->Object().SetActive(blackSide);
    DialogLabel->SetText(dialog);
    AuthorLabel->SetText(author);
    if (icon) Icon->sprite = std::move(icon);
}

void UiDialogueBehaiour::Describe(Type<UiDialogueBehaiour>& type) {
    DESCRIBE_FIELDS(DialogPanel, DialogRootPanel);
}

void UiDialogueBehaiour::ShowDialog(const std::string& dialog, const std::string& author, ui::Sprite icon,
                                    bool blackSide) {
    // Closing first keeps the root hidden while the texts change, and makes it go from inactive to
    // active for each line, even if the panel was open.
    ClosePanel();
    DialogPanel.ShowScreen(dialog, author, std::move(icon), blackSide);
    OpenPanel();
}

}  // namespace vantorra
