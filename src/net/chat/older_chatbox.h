#pragma once

#include <string>

#include "platform/relay/view.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One line of the older chat box. Lines are named by number, in the order in which they start.
class UIChatMessage : public Component {
public:
    Ref<ui::Text> ChatMessage;

    static void Describe(Type<UIChatMessage>& type);

private:
    static inline int cnt = 0;

    void OnStart() override { Object().SetName(std::to_string(cnt++)); }
};

// The older chat box: K opens the input and Return sends. Lines are coloured by the sender's standing, and a
// moderator's line can kick ("!k NAME"), ban ("!b NAME") or mute ("!m NAME") a player.
class UIChatbox : public Component {
public:
    static constexpr float ChatMuteMax = 120;

    Ref<UIChatMessage> MessagePrefab;
    Ref<SceneObject> ChatGrid;
    Ref<ui::ScrollBar> Slider;
    // The hint that is shown while the input is not selected.
    Ref<ui::Text> ChatEnabling;
    Ref<ui::InputField> ChatInput;
    // Seconds for which this player stays muted.
    float ChatMute = 0;

    // While the input is selected, the aircraft's weapons stay silent.
    void SelectChat(bool state);
    bool GetSelectChat() const;
    void SendChat(relay::To target, const std::string& chatInput);
    void SetChatMute(float muteTime) { ChatMute = muteTime; }
    void AddMessage(const std::string& msg, const relay::CallInfo& info = {});
    // The name that the command `v` in the line `cmd` is aimed at.
    static std::string GetCmdValue(std::string_view cmd, std::string_view v);
    void CheckCommand(const std::string& cmd, bool isAdmin);

    static void Describe(Type<UIChatbox>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void SitOutMute();
    void Submit();
};

}  // namespace vantorra
