#pragma once

#include <string>

#include "platform/relay/view.h"

namespace vantorra {
class BotEquip;
class InputHandler;
class VehShip;

// The match participant behind a vehicle: a human, a bot that poses as a network player, or a local AI pilot. For this
// device's own pilot it also turns the player's input into the vehicle's controls.
class Player : public Component {
public:
    // In a deathmatch everybody draws a team of their own from this many.
    static constexpr int kDeathmatchTeams = 65000;
    // After the vehicle, which must see a one-frame missile tap before this clears it.
    static constexpr int kOrder = 20;

    bool _enableControl = true;
    int Team = 0;
    bool isBot = false;
    Ref<VehShip> Vehicle;
    // This device's own pilot.
    bool IsGlobalPlayer = false;
    bool IsNetPlayer = false;
    bool invertControls = false;
    std::string BotName = "Bot-1";
    Ref<relay::View> netView;
    Ref<BotEquip> botEquip;
    // For a bot, the injected one.
    relay::PlayerRef CurrentNetPlayer;
    int ActorID = 0;
    float InputVelocityX = 0;
    float InputVelocityY = 0;
    bool MobileControls = false;

    std::string PlayerName() const;
    bool isEnemy(Ref<Player> other) const { return Team != other->Team; }
    // Takes and returns the team that the round type gives at the spawn.
    int TeamInitial();

    void Reset();
    void OnDeath();
    void Activate() { _enableControl = true; }

    // Bots.
    void CreateBot();
    void setBotCustomPropreties();
    ValueTable CreateBotParams() const;
    void BotLeave();
    void RPC_BotLeave(int actorId, const relay::CallInfo& info = {});

    static void Describe(Type<Player>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Each reads its device and answers with the aim point in pixels.
    Vec2 ReadTouchSticks();
    Vec2 ReadGamepad();
    Vec2 ReadKeyboardAndMouse();
    void Steer(Vec2 aimPoint);

    Ref<InputHandler> _inputHandler;
};

}  // namespace vantorra
