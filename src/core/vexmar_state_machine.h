#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace vantorra {

enum class VexmarState { NONE, MAINMENU, ZIZERI, GAME };
DESCRIBE_ENUM(VexmarState, NONE, MAINMENU, ZIZERI, GAME);

enum class VexmarStateMessageType { NONE, KICKED_BY_ACTION_TIME_OUT };

struct VexmarStateMessage {
    const VexmarStateMessageType _messageType;
    const VexmarState _requaredState;
};

// Knows which kind of scene the game is in, and holds messages until the state that they are meant for is reached.
// It lasts for the whole run; find it by type.
class VexmarStateMachine : public Component {
public:
    using Message = std::shared_ptr<const VexmarStateMessage>;

    VexmarState CurrentState() const { return _currentState; }
    VexmarState GetCurrentState() const { return _currentState; }
    void SetCurrentState(VexmarState state) { _currentState = state; }

    // NONE stands for the current state.
    void AddStateMessage(VexmarStateMessageType messageType, VexmarState state = VexmarState::NONE);
    // The oldest one, or none.
    Message HasMessageOnCurrentState(VexmarStateMessageType messageType) const;
    void DestroyMessage(const Message& message);

    static void Describe(Type<VexmarStateMachine>& type);

private:
    void OnCreate() override;
    void OnStart() override { FollowScene(); }
    void OnSceneLoaded(int /*buildIndex*/) override { FollowScene(); }
    void FollowScene();

    List<Message> _stateMessages;
    VexmarState _currentState = VexmarState::NONE;
};

}  // namespace vantorra
