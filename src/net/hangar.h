#pragma once

#include <functional>
#include <string>

#include "net/redial.h"
#include "platform/relay/client.h"
#include "platform/scene/component.h"

namespace vantorra {
class AudioSource;
class GameLevel;
class LevelSystem;
class Sound;
enum class GameTypeMode;
enum class RoundType;

// What a player who picks a room from the list brings to the join.
struct JoinOptions {
    std::string password;
    // Runs when the server has let the player in, before the battle scene loads.
    std::function<void()> onAdmitted;
    // These run in place of the fall-back to a new room.
    std::function<void()> onWrongPassword;
    // The server has had too many tries, from this client or against the room, and checked nothing.
    std::function<void()> onTooManyTries;
};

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

    // Searching.
    void QuickNetworkGame();
    void QuickNetworkGameTDM();
    void StopSearch();
    void JoinRandomRoom(int roundType, bool useRoundType);
    void ChangeMetaLevel();

    // Creating and joining.
    void CreateMatch();
    void CreateMatch(int mode, const std::string& map, const std::string& serverName, const std::string& password,
                     bool tournament, const std::string& aircraft, const std::string& guns,
                     const std::string& missiles);
    void CreateTestMatch(const std::string& map, const std::string& serverName, const std::string& password,
                         bool tournament, const std::string& aircraft, const std::string& guns,
                         const std::string& missiles);
    void PlaySutvivalGame();
    void PlayTutorialGame();
    void PlaySurvival();
    void PlayTutorial();
    void PlayCampaign();
    void JoinToMatch(const relay::RoomListing& room, JoinOptions options = {});
    void JoinToMatch(const std::string& name);
    static std::string GenerateRandomRoomName();
    static void ResetNetworkScoreParameters();

    bool IsLoading() const { return activateLoading; }
    Ref<AudioSource> Ambience() const { return ambientSource; }
    int GetOnline() const;
    std::string GetLevelName(const std::string& levelname) const;

    static void Describe(Type<Hangar>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void RetryAfterFailure();
    void KeepAmbience();
    void StartAmbience();

    void OnConnectFailed() override;
    void OnConnectionLost() override;
    void OnDisconnected() override;
    void OnConnectionError();
    void ReturnToMenu();
    // Goes back to the menu and says why: the server takes no more tries for a minute, so a new room would fail too.
    void RefusedForTooManyTries();
    void OnJoinRefused(relay::Refusal reason) override;
    void OnRandomJoinRefused(relay::Refusal reason) override;
    void OnCreateRefused(relay::Refusal reason) override;
    void OnRoomEntered() override;
    void OnRoomExited() override;

    void StartSearchTimer() const;
    Routine Launch(int roundType);
    void StartRetry(int roundType);
    Routine ReJoinRandomRoom(int roundType);
    bool IsJoinable(const relay::RoomListing& room) const;
    void JoinOneOf(List<relay::RoomListing> rooms);

    bool BeginCreating();
    relay::RoomSettings RoomOn(const std::string& scene, std::string name) const;
    void CreateListedRoom(relay::RoomSettings room, int mode, const std::string& password,
                          const ValueTable& tournament) const;
    void CreateSoloRoom(const char* caller, GameTypeMode kind, RoundType roundType);
    std::string RandomMap(GameTypeMode kind) const;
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
    Redial _redial;
    std::string currentRoomName;
    List<std::string> failedRoomsNames;
    int rejoinAttempt = 0;
    // The player cancelled while the server was still to answer a join or a creation.
    bool _isRequestCancelled = false;
    JoinOptions _join;
    RoutineHandle _retry;
};

}  // namespace vantorra
