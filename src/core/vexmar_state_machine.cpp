/*
 * Tracks the state of the game by scene and keeps a list of messages, each tied to one state. A
 * reader asks for a message by type, acts on it and then destroys it; until then the same one is
 * found again.
 */
#include "core/vexmar_state_machine.h"

#include "core/helpers/utilities.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(VexmarStateMachine);

void VexmarStateMachine::Describe(Type<VexmarStateMachine>& type) {
    DESCRIBE_PROPERTIES(CurrentState);
}

void VexmarStateMachine::OnCreate() {
    if (FindAll<VexmarStateMachine>().Count() > 1) {
        Destroy(Object());
    } else {
        KeepAcrossScenes(Object());
    }
}

void VexmarStateMachine::FollowScene() {
    // This overwrites a state set by hand, which therefore lasts only until the next scene load.
    _currentState = Utilities::IsMainMenu() ? VexmarState::MAINMENU : VexmarState::GAME;
}

void VexmarStateMachine::AddStateMessage(VexmarStateMessageType messageType, VexmarState state) {
    // NONE is resolved now, not on reading: added during GAME, the message waits for GAME.
    const VexmarState required = state == VexmarState::NONE ? _currentState : state;
    _stateMessages.Add(std::make_shared<VexmarStateMessage>(messageType, required));
}

VexmarStateMachine::Message VexmarStateMachine::HasMessageOnCurrentState(VexmarStateMessageType messageType) const {
    for (const Message& message : _stateMessages) {
        if (message->_messageType == messageType && message->_requaredState == _currentState) return message;
    }
    return nullptr;
}

void VexmarStateMachine::DestroyMessage(const Message& message) {
    if (!message) throw NullReferenceError("Message for destroying is null");
    _stateMessages.Remove(message);
}

}  // namespace vantorra
