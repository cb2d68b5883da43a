#pragma once

#include "platform/scene/component.h"

namespace vantorra {

enum class PlayerNameInstructions { GENERATE_IF_EMPTY, NONE };
DESCRIBE_ENUM(PlayerNameInstructions, GENERATE_IF_EMPTY, NONE);

// Owns the nickname: invents one on the first run, stores it, and tells the multiplayer client. It takes any text;
// checking a new one is up to the screen that asks for it.
class PlayerName : public Component {
public:
    static constexpr const char* DEFAULT_PLAYER_NAME = "Pilot";
    static constexpr const char* PLAYER_NAME_PREFIX = "Player.Name";

    static inline Ref<PlayerName> Instance;

    PlayerNameInstructions _instructions = PlayerNameInstructions::GENERATE_IF_EMPTY;
    bool _affectNetPlayerName = true;
    std::string _name;

    const std::string& Name() const { return _name; }
    // For this run only.
    void SetName(std::string playerName);
    // Stores it too, and with `cloud` asks for a snapshot.
    void SetName(std::string playerName, bool cloud);
    void Save(bool cloud) const;
    void Load();
    void GenerateName();
    void OnNameChanged(std::string_view newName) const;

    static void Describe(Type<PlayerName>& type);

private:
    void OnCreate() override;
};

}  // namespace vantorra
