#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
namespace ui {
class Image;
class Text;
}  // namespace ui

// The widgets of the dialogue panel.
struct DialogInterface {
    Ref<ui::Text> DialogLabel;
    Ref<ui::Text> AuthorLabel;
    Ref<ui::Image> Icon;
    Ref<ui::Image> BlackSprite;

    // Without an icon the last portrait stays.
    void ShowScreen(const std::string& dialog, const std::string& author, ui::Sprite icon, bool blackSide);

    static void Describe(Type<DialogInterface>& type);
};

// Shows one radio line over the battle.
class UiDialogueBehaiour : public Component {
public:
    static inline Ref<UiDialogueBehaiour> instance;

    DialogInterface DialogPanel;
    Ref<SceneObject> DialogRootPanel;

    void ShowDialog(const std::string& dialog, const std::string& author, ui::Sprite icon, bool blackSide);
    void StopDialog() { ClosePanel(); }
    void OpenPanel() { DialogRootPanel->SetActive(true); }
    void ClosePanel() { DialogRootPanel->SetActive(false); }

    static void Describe(Type<UiDialogueBehaiour>& type);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra
