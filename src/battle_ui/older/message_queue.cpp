/*
 * Queues messages and plays them in order of arrival. `AddMessage` appends to `Stack`, and each
 * physics step counts down the front entry alone, so those behind it keep their full time until
 * they reach the front.
 */
#include "battle_ui/older/message_queue.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/kill_effect.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {
namespace {

constexpr float kPickVolume = 0.25F;

}  // namespace

bool UISingleMessageLabel::UpdateMessage() {
    timeOut -= time::Delta();
    return timeOut <= 0;
}

REGISTER_COMPONENT(UISingleMessage);

void UISingleMessage::Describe(Type<UISingleMessage>& type) {
    DESCRIBE_FIELDS(postfixColor, defaultColor, messagePick);
    DESCRIBE_OPERATIONS(AddMessage);
}

void UISingleMessage::AddMessage(std::string prefix) {
    UISingleMessageLabel& message = Stack.emplace_back();
    message.SetLabel(std::move(prefix), 0);
    message.SetTime(MESSAGETIMEOUT);
    log::Error("OK 3");
}

Ref<UiPlayerAcircrafthud> UISingleMessage::Hud() {
    // Looked up again on each call until a HUD is found, then kept.
    if (!_hud) _hud = Find<UiPlayerAcircrafthud>();
    return _hud;
}

void UISingleMessage::OnPhysicsStep() {
    if (Stack.empty()) return;
    UISingleMessageLabel& message = Stack.front();
    // Returns at once because `message` refers to the element being removed; the next one starts
    // on the following step.
    if (message.UpdateMessage()) return Stack.RemoveAt(0);
    SetOutputLabel(message.GetLabel(0), message.GetLabel(1), message.GetTime());
    // True only on a message's first step, so the sound plays once for each.
    if (message.SetActiveStatus(true)) AudioPlay();
}

void UISingleMessage::SetOutputLabel(const std::string& prefix, const std::string& /*postfix*/, float a) {
    defaultColor.a = a;
    log::Error("OK");
    if (!Hud()) return;
    log::Error("OK 2");
    _hud->_killEffect->Object().SetActive(true);
    _hud->_killEffect->StartEffect(prefix, "", CurrencyType::SOFT);
}

void UISingleMessage::AudioPlay() {
    if (messagePick) PlayAtCamera(messagePick, kPickVolume);
}

}  // namespace vantorra
