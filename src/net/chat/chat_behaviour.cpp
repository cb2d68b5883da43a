/*
 * Sends what is typed to all clients as a remote call, and each client turns the calls it receives
 * into lines of its own. Opening, closing and toggling the panel all go through SetIsEnabled,
 * which keeps the flag and the visible parts in step. A small second component hides its children
 * outside the deathmatch modes.
 */
#include "net/chat/chat_behaviour.h"

#include "menu/widgets/alpha_tweens.h"
#include "modes/game_mode.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/text/unicode.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

constexpr int kLongestLine = 200;
constexpr float kTopOfList = 1;

// What a peer wrote must not be read as tags, with which it could pose as somebody else.
std::string Plain(std::string_view text) {
    // One character replaces one character, so the result still keeps to the limit of 200.
    return strings::Replace(text::FirstCharacters(text, kLongestLine), "<", "‹");
}

std::string HeaderOf(const relay::PlayerRef& player) {
    // The tags are added after the name has passed through Plain, so these stay the only working
    // ones. Without a player the header is empty.
    return player ? "<color=red>" + Plain(player->Name()) + ":</color>" : "";
}

}  // namespace

REGISTER_COMPONENT(ChatMessage);

void ChatMessage::Describe(Type<ChatMessage>& type) {
    DESCRIBE_FIELDS(Index, TextField);
}

std::string ChatMessage::Message() const {
    return TextField->GetText();
}

void ChatMessage::SetMessage(std::string message) {
    TextField->SetText(std::move(message));
}

REGISTER_COMPONENT(ChatBehaviour);

void ChatBehaviour::Describe(Type<ChatBehaviour>& type) {
    DESCRIBE_FIELDS(ChatParts, Hightlight, Content, MessageReference, Input, ScrollBar);
    DESCRIBE_OPERATIONS(SetIsEnabled, ToogleChat, OnInputCompleted, PutAway, UpdateScrollBar);
    DESCRIBE_REMOTE_CALLS(MessageRPC);
    DESCRIBE_PROPERTIES(IsEnabled);
}

void ChatBehaviour::OnStart() {
    // The first part's state in the scene decides the starting flag, so that the first toggle goes
    // the right way.
    if (!ChatParts.empty() && ChatParts.front()) _isEnabled = ChatParts.front()->Object().IsActiveSelf();
}

void ChatBehaviour::SetIsEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    for (const Ref<ui::Box>& part : ChatParts) {
        part->Object().SetActive(isEnabled);
    }
    if (!isEnabled) return;
    UpdateScrollBar();
    if (Hightlight) Hightlight->SetActive(false);
    // The mouse is busy flying, so opening the panel starts the typing.
    Input->Focus();
}

void ChatBehaviour::PutAway() {
    Input->SetText("");
    SetIsEnabled(false);
}

void ChatBehaviour::OnInputCompleted() {
    const std::string message = Input->GetText();
    // The text is copied above before the input is cleared. The line is not added to the list
    // here; that happens in MessageRPC.
    Input->SetText("");
    if (message.empty()) return;
    Get<relay::View>()->Call(&ChatBehaviour::MessageRPC, relay::To::All, HeaderOf(Relay().LocalPlayer()), message);
}

void ChatBehaviour::MessageRPC(const std::string&, const std::string& message, const relay::CallInfo& info) {
    if (!MessageReference) return;
    const Ref<ChatMessage> line = Instantiate(MessageReference, Ref<SceneObject>(Content->Object()));
    line->SetMessage(HeaderOf(info.sender) + " " + Plain(message));
    line->Index = Messages.Count();
    // On screen the newest line goes to the top, while Messages gets it at the end. That is why
    // DropOldest takes the front.
    line->Object().SetSiblingIndex(0);
    line->Object().SetActive(true);
    Messages.Add(line);
    // The tenth line brings the count to 10 and the oldest goes at once, so nine remain. Each
    // later line then gets Index 9.
    if (Messages.Count() >= ChatMaxMessages) DropOldest();

    UpdateScrollBar();
    if (info.sender != Relay().LocalPlayer() && !_isEnabled) Highlight();
}

void ChatBehaviour::DropOldest() {
    // The object is destroyed first, because the list entry is what leads to it.
    Destroy(Messages.front()->Object());
    Messages.RemoveAt(0);
}

void ChatBehaviour::Highlight() const {
    if (!Hightlight) return;
    Hightlight->SetActive(true);
    Hightlight->Get<TweenAlpha_StandartGUI>()->Reset();
}

// The list has its new height only after a layout.
Routine ChatBehaviour::ScrollToNewest() {
    // Several of these routines may run at once without harm, as each sets the same value.
    co_await FrameEnd();
    co_await FrameEnd();
    ScrollBar->SetValue(kTopOfList);
}

// Shows its object's children only in the rounds that other people can join.
class OnlineRoundOnly : public Component {
    void OnFrame() override {
        // The mode is read every frame, so the children follow a change of mode. This component's
        // own object is not switched.
        const int mode = GameMode::GetCurrentMode();
        for (SceneObject* child : Object().ChildPointers()) {
            child->SetActive(mode == GameMode::KS_DEATHMATCH || mode == GameMode::KS_TEAMDEATHMATCH);
        }
    }
};

REGISTER_COMPONENT(OnlineRoundOnly);

}  // namespace vantorra
