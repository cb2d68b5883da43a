#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Sound;
class UiPlayerAcircrafthud;

// One queued message: a prefix, a postfix and its remaining time.
class UISingleMessageLabel {
public:
    void SetLabel(std::string l, int index) { label[index] = std::move(l); }
    const std::string& GetLabel(int index) const { return label[index]; }
    void SetTime(float t) { timeOut = t; }
    float GetTime() const { return timeOut; }
    // Counts down, and answers whether the time has run out.
    bool UpdateMessage();
    // Answers whether that was a change.
    bool SetActiveStatus(bool status) { return std::exchange(active, status) != status; }

private:
    List<std::string> label{"", ""};
    float timeOut = 0;
    bool active = false;
};

// Shows queued messages one after another through the HUD's reward toast.
class UISingleMessage : public Component {
public:
    static constexpr float MESSAGETIMEOUT = 2;
    static inline Ref<UISingleMessage> instance;

    std::string postfixColor = "[ffffff]";
    Color defaultColor;
    Asset<Sound> messagePick;
    List<UISingleMessageLabel> Stack;

    void AddMessage(std::string prefix);
    Ref<UiPlayerAcircrafthud> Hud();
    // The toast hides itself.
    void SetVisible(bool /*state*/) {}
    void SetOutputLabel(const std::string& prefix, const std::string& postfix, float a);
    void AudioPlay();

    static void Describe(Type<UISingleMessage>& type);

private:
    void OnStart() override { instance = this; }
    void OnPhysicsStep() override;

    Ref<UiPlayerAcircrafthud> _hud;
};

}  // namespace vantorra
