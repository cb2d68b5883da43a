#pragma once

#include <string>

#include "platform/relay/view.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One line of the battle chat.
class ChatMessage : public Component {
public:
    // How many lines were held when this one came.
    int Index = 0;
    Ref<ui::Text> TextField;

    std::string Message() const;
    void SetMessage(std::string message);

    static void Describe(Type<ChatMessage>& type);
};

// The battle screen's chat: an input, the last few lines with the newest on top, and a highlight for a line that came
// while the panel was closed. Every client builds its list from the calls it receives, so a late joiner starts empty.
class ChatBehaviour : public Component {
public:
    // The length at which the oldest line goes.
    static constexpr int ChatMaxMessages = 10;

    // Shown and hidden together.
    List<Ref<ui::Box>> ChatParts;
    Ref<SceneObject> Hightlight;
    Ref<ui::Box> Content;
    Ref<ChatMessage> MessageReference;
    Ref<ui::InputField> Input;
    Ref<ui::ScrollBar> ScrollBar;
    List<Ref<ChatMessage>> Messages;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool isEnabled);
    void ToogleChat() { SetIsEnabled(!_isEnabled); }
    void OnInputCompleted();
    // Escape: what was typed is dropped, not sent, and the panel goes.
    void PutAway();
    void UpdateScrollBar() { StartRoutine(ScrollToNewest()); }
    // The header that the sender supplies is not trusted: it is made again from the true sender's name.
    void MessageRPC(const std::string& header, const std::string& message, const relay::CallInfo& info = {});

    static void Describe(Type<ChatBehaviour>& type);

private:
    void OnStart() override;
    void DropOldest();
    void Highlight() const;
    Routine ScrollToNewest();

    bool _isEnabled = false;
};

}  // namespace vantorra
