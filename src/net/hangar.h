#pragma once

#include <string>
#include <vector>

#include "platform/relay/client.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {
class AudioSource;
class GameLevel;
class LevelSystem;
class Sound;

// The main menu's matchmaking (not the 3D hangar). It searches the lobby, creates and joins rooms, and once the client
// is in one, pauses the dispatch and loads the room's battle scene.
class Hangar : public Component, public relay::Listener {
public:
    // The highest level of a novice.
    static constexpr int levelNoob = 8;
    static constexpr int SERVER_STDPLAYERS = 8;
    static constexpr int SERVER_MAXPLAYERS = 9;

    static inline Ref<Hangar> Instance;
    // A search was cancelled. A pending launch consumes it, and the play screen clears it before it starts a game.
    static inline bool isBreak = false;

    List<Ref<GameLevel>> LevelContainer;
    Asset<Sound> _enterSound;
    Asset<Sound> ambientSound;
    bool _buttonPressed = false;
    bool activateLoading = false;
    // The server group that rooms are made in and searched in.
    int serverIdx = 1;
    // The round type of the present request, and so of the room made when none is found.
    int gameMode = 1;
    float rejoinCooldownSeconds = 2.0F;
    int rejoinAttemptMax = 12;

    // The server has refused the password of JoinToMatch. No room is created in its place.
    Event<> PasswordRefused;

    // Searching.
    void QuickNetworkGame();
    void QuickNetworkGameTDM();
    void StopSearch();
    void JoinRandomRoom(int roundType, bool useRoundType);
    void ChangeMetaLevel();

    // Creating and joining.
    void CreateMatch();
    void CreateMatch(int mode, std::string map, std::string serverName, const std::string& password, bool tournament,
                     const std::string& aircraft, const std::string& guns, const std::string& missiles);
    void CreateTestMatch(std::string map, std::string serverName, const std::string& password, bool tournament,
                         const std::string& aircraft, const std::string& guns, const std::string& missiles);
    void PlaySutvivalGame();
    void PlayTutorialGame();
    void PlaySurvival();
    void PlayTutorial();
    void PlayCampaign();
    void JoinToMatch(const relay::RoomListing& room, const std::string& password = {});
    void JoinToMatch(const std::string& name);
    static std::string GenerateRandomRoomName();
    static void ResetNetworkScoreParameters();

    bool IsLoading() const { return activateLoading; }
    int GetOnline() const;
    std::string GetLevelName(const std::string& levelname) const;

    static void Describe(Type<Hangar>& type);

private:
    struct MatchRequest;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void RetryAfterFailure();
    void KeepConnected();
    void KeepAmbience();
    void StartAmbience();

    void OnConnectFailed() override;
    void OnConnectionLost() override;
    void OnDisconnected() override;
    void OnConnectionError();
    void OnJoinRefused(relay::Refusal reason) override;
    void OnRandomJoinRefused(relay::Refusal reason) override;
    void OnCreateRefused(relay::Refusal reason) override;
    void OnRoomCreated() override { OnRoomEntered(); }
    void OnRoomEntered() override;
    void OnRoomExited() override;

    void StartSearchTimer() const;
    Routine Launch(int roundType);
    void StartRetry(int roundType);
    Routine ReJoinRandomRoom(int roundType);
    bool IsJoinable(const relay::RoomListing& room) const;

    bool BeginCreating();
    relay::RoomSettings ListedRoom(const MatchRequest& request) const;
    relay::RoomSettings HiddenRoom(std::string name, const std::string& scene, int roundType) const;
    void CreateSoloRoom(const char* caller, const std::string& scene, int roundType);
    void LoadAtOnceIfOffline(const std::string& scene);
    Routine MoveToGameScene(std::string roomName);
    void EnterBattle();

    Ref<LevelSystem> _levelSystem;
    Ref<AudioSource> ambientSource;
    bool _enterProcess = false;
    float _enterTimer = 2.0F;
    // The connection failed during a search, and the next frame retries.
    bool connectTestFail = false;
    // A search or a join is under way.
    bool inBattle = false;
    bool creatingRoom = false;
    std::string _startLevel;
    float _time = 0;
    std::string currentRoomName;
    List<std::string> failedRoomsNames;
    int rejoinAttempt = 0;
    RoutineHandle _retry;
};

}  // namespace vantorra
