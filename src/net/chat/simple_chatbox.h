#pragma once

#include <string>

#include "platform/relay/view.h"

namespace vantorra {

// The least that can receive chat lines. It sits beside the room component, which announces a new master through it,
// keeps the last lines and draws nothing.
class kSChatbox : public Component {
public:
    static inline Ref<kSChatbox> instance;

    // The oldest is first.
    List<std::string> messages;
    // The line to send.
    std::string chatInput = "New player connected";

    static void AddMessage(std::string text);
    void SendChat(relay::To target);
    void SendChat(const relay::PlayerRef& player);
    void SendChatMessage(const std::string& text, const relay::CallInfo& info = {});

    static void Describe(Type<kSChatbox>& type);

private:
    void OnCreate() override { instance = this; }
    void OnFrame() override;
};

}  // namespace vantorra
