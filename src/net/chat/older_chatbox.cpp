/*
 * Sends typed lines to the room and shows each received one with a prefix for the sender's
 * standing. Commands travel as ordinary lines: every receiving client checks them, and the one
 * whose player is named acts on itself. ChatMute gates the whole frame, so while it runs down
 * neither K nor Return is looked at.
 */
#include "net/chat/older_chatbox.h"

#include "net/custom_properties.h"
#include "net/net_game.h"
#include "platform/base/strings.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "profile/ks_player_info.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr std::size_t kCommandLength = 2;

bool Has(const relay::PlayerRef& player, const char* standing) {
    // A missing player or a property that was never set counts as not having the standing.
    return player && player->Property(standing).BoolOr(false);
}

std::string PrefixOf(const relay::PlayerRef& sender) {
    const std::string name = sender ? sender->Name() : "";
    // Moderator is tested before VIP, so a player with both is shown as ADMIN.
    if (Has(sender, player_keys::kModerator)) return "[ff0000] [" + name + "] [ADMIN] [ffffff]";
    if (Has(sender, player_keys::kVip)) return "[ffff00] [" + name + "] [VIP] [ffffff]";
    return "[0098ff] [" + name + "] [ffffff]";
}

}  // namespace

REGISTER_COMPONENT(UIChatMessage);

void UIChatMessage::Describe(Type<UIChatMessage>& type) {
    DESCRIBE_FIELDS(ChatMessage);
}

REGISTER_COMPONENT(UIChatbox);

void UIChatbox::Describe(Type<UIChatbox>& type) {
    DESCRIBE_FIELDS(MessagePrefab, ChatGrid, Slider, ChatEnabling, ChatInput, ChatMute);
    DESCRIBE_OPERATIONS(SelectChat, SetChatMute);
    DESCRIBE_REMOTE_CALLS(AddMessage);
}

void UIChatbox::OnCreate() {
    // While the input is selected, Return reaches it and not the frame.
    ChatInput->onSubmit.Add(this, [this](const std::string&) { Submit(); });
    ChatInput->onEndEdit.Add(this, [this](const std::string&) { SelectChat(false); });
}

void UIChatbox::OnFrame() {
    ChatInput->SetInteractable(ChatMute <= 0);
    if (ChatMute > 0) return SitOutMute();

    // While the input is selected, K is just a letter; without the second test it would erase the
    // line being typed.
    if (input::KeyPressed(input::Key::K) && !GetSelectChat()) {
        SelectChat(true);
        ChatInput->SetText("");
    }
    if (input::KeyPressed(input::Key::Return)) Submit();
    Slider->SetValue(1);
    ChatEnabling->Object().SetActive(!GetSelectChat());
}

void UIChatbox::SitOutMute() {
    // The test keeps SelectChat from running on every muted frame.
    if (GetSelectChat()) SelectChat(false);
    ChatMute -= time::Delta();
    // The time is reduced first, so the frame that ends the mute also clears the notice. With 0.01
    // left and a frame of 0.02, ChatMute becomes -0.01 and the text is emptied.
    ChatInput->SetText(ChatMute > 0 ? "Chat was Banned at: " + strings::FromFloat(ChatMute) : "");
    ChatEnabling->Object().SetActive(false);
}

void UIChatbox::Submit() {
    const std::string line = ChatInput->GetText();
    SelectChat(false);
    if (line.empty() || line == " ") return;
    // Return can arrive both through onSubmit and through OnFrame. Emptying the input makes the
    // second call stop at the test above, so the line is sent once.
    ChatInput->SetText("");
    SendChat(relay::To::All, line);
}

void UIChatbox::SelectChat(bool state) {
    if (state) {
        // Focus is cleared only when this input holds it, so another control keeps its own. The
        // aircraft is told in either case, if there is one.
        ChatInput->Focus();
    } else if (GetSelectChat()) {
        ui::Control::ClearFocus();
    }
    const Ref<SceneObject> aircraft = KS_PlayerInfo::instance ? KS_PlayerInfo::instance->GetGlobalPlayer() : nullptr;
    if (aircraft) aircraft->Get<VehShip>()->SetChatBlock(state);
}

bool UIChatbox::GetSelectChat() const {
    return ChatInput->IsFocused();
}

void UIChatbox::SendChat(relay::To target, const std::string& chatInput) {
    Get<relay::View>()->Call(&UIChatbox::AddMessage, target, chatInput);
}

void UIChatbox::AddMessage(const std::string& msg, const relay::CallInfo& info) {
    const Ref<UIChatMessage> line = Instantiate(MessagePrefab, ChatGrid);
    line->ChatMessage->SetText(PrefixOf(info.sender) + msg);
    line->Object().SetActive(true);
    // The right to command comes from the sender's property and not from anything in the text.
    CheckCommand(msg, Has(info.sender, player_keys::kModerator));
}

std::string UIChatbox::GetCmdValue(std::string_view cmd, std::string_view v) {
    // "!k Bob" with the command "!k" loses "!k " and gives "Bob".
    return std::string(strings::Trim(strings::Replace(cmd, std::string(v) + " ", "")));
}

void UIChatbox::CheckCommand(const std::string& cmd, bool isAdmin) {
    // A bare "!k" names nobody and is ignored; longer lines are sure to have the two characters
    // cut out below.
    if (cmd.size() <= kCommandLength || !isAdmin) return;
    const std::string command = cmd.substr(0, kCommandLength);
    if (command != "!k" && command != "!b" && command != "!m") return;
    const std::string name = GetCmdValue(cmd, command);
    log::Info(name);
    if (name != Relay().LocalPlayer()->Name()) return;

    if (command == "!k") {
        log::Info("KICK: " + name);
        kSNetGame::instance->Kick();
    } else if (command == "!b") {
        log::Info("BAN: " + name);
        kSNetGame::instance->Ban();
    } else {
        log::Info("Mute: " + name);
        // The mute is set to 120 seconds and not added to what is left, so a repeated command
        // starts it again.
        SetChatMute(ChatMuteMax);
    }
}

}  // namespace vantorra
