#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Canvas;
}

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
    // In a canvas of its own over every other, which stays while scenes change until the message is closed.
    static Ref<PopUpMessage> ShowAcrossScenes(const std::string& title, const std::string& message,
                                              const std::string& ok);
    static void AddToCanvas(Ref<Component> component, Ref<ui::Canvas> canvas = {});

    static void Describe(Type<PopUpMessage>& type);

private:
    static Ref<PopUpMessage> Show(const std::string& title, const std::string& message, const std::string& ok,
                                  const std::function<void()>& onClose, Ref<ui::Canvas> canvas);
};

}  // namespace vantorra
