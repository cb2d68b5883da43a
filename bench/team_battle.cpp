/*
 * Starts a team deathmatch and then plays it frame by frame, timing each step. The constructor
 * first steps the game until the local vehicle exists, since the set-up that follows goes through
 * it, then fills the room and starts the round. After that, filling and measuring can take turns
 * on the same battle.
 */
#include "team_battle.h"

#include <chrono>

#include "ai/bots/bot_equip.h"
#include "ai/bots/bot_manager.h"
#include "core/helpers/extension_methods.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/net_game.h"
#include "platform/scene/scene.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"

namespace vantorra::bench {
namespace {

constexpr int kMostFramesToJoin = 600;
constexpr int kEndlessLives = 1000;

}  // namespace

TeamBattle::TeamBattle(const Options& options, int aircraft) : _game(options) {
    _game.OpenFirstScene();
    Find<kSNetGame>()->developerRoundType = RoundType::KS_TEAMDEATHMATCH;
    for (int frame = 0; frame < kMostFramesToJoin && !GameMode::LocalVehicle(); ++frame) {
        _game.Step();
    }
    GameMode::LocalVehicle()->_fireable->Invincible = true;
    FillTo(aircraft);
    SetProperty(Relay().CurrentRoom(), CustomProperties::REMAINING_WARMUP_TIME, 0);
    GameMode::LocalVehicle()->RoundStarted();
}

void TeamBattle::FillTo(int aircraft) {
    // The count is read once and then kept by the loop: with 8 players in the room and 64 asked
    // for, 56 bots are spawned, a frame apart. A number already reached spawns none.
    for (int count = Relay().CurrentRoom()->PlayerCount(); count < aircraft; ++count) {
        BotManager::Instance->SpawnOneBot();
        _game.Step();
    }
    // Covers the bots of earlier calls too, whose lives go back to the full number.
    for (const Ref<BotEquip>& bot : FindAll<BotEquip>()) {
        bot->ShipList[bot->PresetNumber].LiveCount = kEndlessLives;
    }
}

std::vector<double> TeamBattle::Measure(float seconds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> milliseconds;
    for (int frames = math::RoundToInt(seconds / Game::kFrameSeconds); frames > 0; --frames) {
        _autopilot.Fly();
        // The clock starts after the autopilot has moved its controls, so only the game's own step
        // is timed.
        const Clock::time_point start = Clock::now();
        _game.Step();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return milliseconds;
}

int TeamBattle::Kills() const {
    int kills = 0;
    for (const Ref<VehShip>& vehicle : FindAll<VehShip>()) {
        kills += vehicle->Frags;
    }
    return kills;
}

}  // namespace vantorra::bench
