#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
class AircraftAritifitialInteligence;
class Player;

// Tops a multiplayer room up with bots that pose as players. It lives on every client, but only the master spawns: in
// a deathmatch one bot at a time, always keeping a seat for a human; in a team deathmatch one fill before the round.
class BotManager : public Component {
public:
    static inline Ref<BotManager> Instance;

    // The bot vehicle templates, each with a BotEquip.
    List<Ref<SceneObject>> BotPrefList;
    float BotTimer = 0;
    // The last actor id handed out.
    int BotActorID = 1500;
    bool SpawnOneTimes = false;

    // For tuning a bot's flight along fixed points.
    Ref<AircraftAritifitialInteligence> TrackedBot;
    int CurCheckPointNumber = 0;
    List<Ref<SceneObject>> TestCheckPointList;

    static const List<std::string>& BotNames();
    // The same on every client of a room.
    static std::string GetBotName(int actorId);
    static std::string PickName(const List<std::string>& names, std::string_view roomName, int actorId);

    // The team deathmatch's fill. Only the first call counts.
    void StartSpawnBotProcess();
    void SpawnOneBot();
    void InitialBot();
    int GetNewBotActorID();
    // The average power of the room's players.
    int GetPower() const;
    Ref<SceneObject> GetBotByPower(int needPower) const;
    Ref<Player> GetFirstBot() const;

    Ref<SceneObject> GetTargetFromList() const { return TestCheckPointList[CurCheckPointNumber]; }
    void TransformBotToStartPoint();

    static void Describe(Type<BotManager>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Routine FillRoom();
};

}  // namespace vantorra
