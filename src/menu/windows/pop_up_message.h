#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// A one-off message for any scene. It brings its own window, and a canvas if there is none.
class PopUpMessage : public Component {
public:
    Ref<ui::Text> Title;
    Ref<ui::Text> Message;
    Ref<ui::Text> YesButtonText;
    Ref<ui::Button> YesButton;
    Ref<ui::Button> BackgroundButton;

    // None when the template is missing.
    static Ref<PopUpMessage> Show(const std::string& title, const std::string& message, const std::string& ok,
                                  const std::function<void()>& onClose = {});
    static void AddToCanvas(Ref<Component> component);

    static void Describe(Type<PopUpMessage>& type);
};

}  // namespace vantorra
