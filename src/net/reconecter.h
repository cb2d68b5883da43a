#pragma once

#include <optional>
#include <string>

#include "platform/relay/listener.h"
#include "platform/scene/component.h"

namespace vantorra {

// Keeps what a pilot needs to get back into a battle after the connection broke. Its object, a root of its own, then
// survives into the connection screen, which rejoins the room; the new vehicle restores itself from the static data.
class Reconecter : public Component, public relay::Listener {
public:
    static inline Ref<Reconecter> Instance;

    // The local player's table as it was last changed.
    static inline std::optional<ValueTable> playerProperties;
    static inline List<std::string> alreadyRespawnedHelicopters;
    static inline std::string lastUsedShip;
    // A rejoin has succeeded and the data above waits to be restored.
    static inline bool isReconnected = false;

    std::string roomName;

    static void DropSavedData();
    // Asks for the saved room, once: the name is emptied.
    void Rejoin();

    static void Describe(Type<Reconecter>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { RememberRoom(); }
    void OnRoomEntered() override;
    void OnPlayerPropertiesChanged(const relay::PlayerRef& player, const ValueTable& changes) override;
    void OnConnectionLost() override;
    void RememberRoom();

    std::string _password;
    bool _hasLostConnection = false;
};

}  // namespace vantorra
