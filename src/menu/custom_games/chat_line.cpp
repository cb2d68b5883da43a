/*
 * Keeps the raw text of a line beside its label; the version with a player name adds colour tags
 * first.
 */
#include "menu/custom_games/chat_line.h"

#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiChatMessage);

void MainMenuUiChatMessage::Describe(Type<MainMenuUiChatMessage>& type) {
    DESCRIBE_FIELDS(_textMessage);
    DESCRIBE_PROPERTIES(Message);
}

void MainMenuUiChatMessage::SetMessage(std::string message) {
    _message = std::move(message);
    // Reads the field, since the parameter has just been moved from.
    _textMessage->SetText(_message);
}

void MainMenuUiChatMessage::SetMessage(const std::string& playerName, const std::string& message) {
    SetMessage("<color=orange>" + playerName + "</color> <color=grey>say</color>: " + message);
}

}  // namespace vantorra
