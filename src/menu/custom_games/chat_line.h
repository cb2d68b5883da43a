#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One line of a chat list in the menu.
class MainMenuUiChatMessage : public Component {
public:
    Ref<ui::Text> _textMessage;

    const std::string& Message() const { return _message; }
    void SetMessage(std::string message);
    void SetMessage(const std::string& playerName, const std::string& message);

    static void Describe(Type<MainMenuUiChatMessage>& type);

private:
    std::string _message;
};

}  // namespace vantorra
