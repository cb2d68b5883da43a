/*
 * Sends the pending line on Return or on request, and files each received line in the list of the
 * single shared instance. AddMessage is static and goes through that instance, so OnCreate must
 * have run first.
 */
#include "net/chat/simple_chatbox.h"

#include "platform/input/input.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr int kLinesKept = 15;

}  // namespace

REGISTER_COMPONENT(kSChatbox);

void kSChatbox::Describe(Type<kSChatbox>& type) {
    DESCRIBE_FIELDS(chatInput);
    DESCRIBE_REMOTE_CALLS(SendChatMessage);
    DESCRIBE_PROPERTIES(messages);
}

void kSChatbox::OnFrame() {
    if (input::KeyPressed(input::Key::Return) && !chatInput.empty()) SendChat(relay::To::All);
}

void kSChatbox::AddMessage(std::string text) {
    List<std::string>& lines = instance->messages;
    lines.Add(std::move(text));
    // Each call adds one line, so removing one is enough to stay at fifteen.
    if (lines.Count() > kLinesKept) lines.RemoveAt(0);
}

void kSChatbox::SendChat(relay::To target) {
    // The exchange empties chatInput as it sends, so the next Return sends nothing until new text
    // is set.
    Get<relay::View>()->Call(&kSChatbox::SendChatMessage, target, std::exchange(chatInput, {}));
}

void kSChatbox::SendChat(const relay::PlayerRef& player) {
    Get<relay::View>()->Call(&kSChatbox::SendChatMessage, player, "[PM] " + std::exchange(chatInput, {}));
}

void kSChatbox::SendChatMessage(const std::string& text, const relay::CallInfo& info) {
    AddMessage(fmt::format("[{}] {}", info.sender ? info.sender->Name() : "", text));
}

}  // namespace vantorra
