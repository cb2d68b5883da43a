/*
 * Makes and joins relay rooms and takes the player from a room into its battle scene. The creating
 * methods build their settings on RoomOn, with AddListed for what the lobby may see, and the
 * outcome arrives later in the refusal handlers or in OnRoomEntered. Online, entering starts
 * MoveToGameScene, which loads the map named in the room's properties; offline, the scene is
 * loaded right after the request. The handlers share _join and _isRequestCancelled, which describe
 * the pending request, and a filled _startLevel means that a scene is already loading.
 */
#include <limits>

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/camera_control.h"
#include "menu/messages/message_box.h"
#include "menu/play/loading_overlay.h"
#include "menu/screens/menu_behaviour.h"
#include "modes/campaign/campaign.h"
#include "modes/game_mode.h"
#include "modes/level_system.h"
#include "net/custom_properties.h"
#include "net/hangar.h"
#include "net/matchmaking/match_rules.h"
#include "platform/math/random.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "profile/customizer/customizer.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

using enum CustomProperties;
using namespace room_keys;

constexpr int kRoomNumbers = 65000;
constexpr const char* kTestMap = "Afghanistan";
constexpr float kEnterContrast = 3;

// RoomOn gives rooms this many seats, so a value outside the range stops the build.
static_assert(Hangar::SERVER_STDPLAYERS >= 2 && Hangar::SERVER_STDPLAYERS <= Hangar::SERVER_MAXPLAYERS);

// Keys merged straight into the properties, without this helper, stay out of the lobby's listing.
// Duplicates are not filtered: adding the same key twice would list it twice.
void AddListed(relay::RoomSettings& room, const ValueTable& properties) {
    room.properties.Merge(properties);
    for (const auto& entry : properties) {
        room.listedKeys.push_back(entry.first);
    }
}

relay::RoomSettings Hidden(relay::RoomSettings room) {
    room.visible = false;
    room.open = false;
    return room;
}

// The limit itself still counts as novice.
int NoviceFlag() {
    return KS_PlayerInfo::instance->GetLevel() <= Hangar::levelNoob ? 1 : 0;
}

// Ordinary rooms carry these keys too, with false and whatever texts the caller passed.
ValueTable TournamentProperties(bool tournament, const std::string& aircraft, const std::string& guns,
                                const std::string& missiles) {
    return {{kTournament, tournament}, {kAircraft, aircraft}, {kGuns, guns}, {kMissiles, missiles}};
}

// Throws before any room is requested. The result refers into the level, so it is valid only as
// long as the level is.
const std::string& SceneOf(const Level* level) {
    if (!level) throw NullReferenceError("the map catalogue has no such map");
    return level->_levelName;
}

}  // namespace

std::string Hangar::GenerateRandomRoomName() {
    return fmt::format("Room{}", Random().Range(0, kRoomNumbers));
}

// Team 0 is also kAlpha in MasterClientHelper, so a reset player counts for Alpha there until
// given another team.
void Hangar::ResetNetworkScoreParameters() {
    Relay().LocalPlayer()->SetProperties(
        {{ToString(DEATH_SCORE), 0}, {ToString(POINTS_SCORE), 0}, {ToString(FRAG_SCORE), 0}, {ToString(TEAM), 0}});
}

std::string Hangar::RandomMap(GameTypeMode kind) const {
    return SceneOf(_levelSystem->GetRandomLevelByCategoy(kind));
}

// An empty name is replaced by a random one. The seat count is only a default, which PlayCampaign
// overrides.
relay::RoomSettings Hangar::RoomOn(const std::string& scene, std::string name) const {
    relay::RoomSettings room{.name = name.empty() ? GenerateRandomRoomName() : std::move(name),
                             .maxPlayers = SERVER_STDPLAYERS};
    // Both keys must be listed, because the search filters on them before it has joined a room.
    AddListed(room, {{kServerIdx, std::to_string(serverIdx)}, {kLevel, scene}});
    return room;
}

// Also the fallback when a search finds nothing or a join is refused, so gameMode must already
// hold the wanted mode.
void Hangar::CreateMatch() {
    CreateMatch(gameMode, "", "", "", false, "", "", "");
}

void Hangar::CreateMatch(int mode, const std::string& map, const std::string& serverName, const std::string& password,
                         bool tournament, const std::string& aircraft, const std::string& guns,
                         const std::string& missiles) {
    if (!BeginCreating()) return;
    const std::string scene = map.empty() ? RandomMap(GameTypeMode::ONLINE) : map;
    const relay::RoomSettings room = RoomOn(scene, serverName);
    CreateListedRoom(room, mode, password, TournamentProperties(tournament, aircraft, guns, missiles));
    log::Info(fmt::format("CreateMatch() {} {} players on map {} mode {}", room.name, room.maxPlayers, map, mode));
    // Takes the resolved scene, since map is empty when the choice was random.
    LoadAtOnceIfOffline(scene);
}

void Hangar::CreateTestMatch(const std::string& map, const std::string& serverName, const std::string& password,
                             bool tournament, const std::string& aircraft, const std::string& guns,
                             const std::string& missiles) {
    if (!BeginCreating()) return;
    relay::RoomSettings room = RoomOn(map.empty() ? SceneOf(_levelSystem->GetLevelByName(kTestMap)) : map, serverName);
    // Added after RoomOn has settled the name, so a generated one becomes, for example,
    // TEST_Room512.
    room.name = "TEST_" + room.name;
    const int mode = GameMode::KS_TEAMDEATHMATCH;
    CreateListedRoom(room, mode, password, TournamentProperties(tournament, aircraft, guns, missiles));
    log::Info(fmt::format("CreateMatch() {} 1 players on map {} prop {}", room.name, map, mode));
}

bool Hangar::BeginCreating() {
    // Set before the checks. While it holds, a dropped connection is not taken for a failed
    // search; ReturnToMenu clears it again if creation cannot go ahead.
    creatingRoom = true;
    const relay::Stage stage = Relay().GetStage();
    const bool isBusy =
        stage == relay::Stage::Joining || stage == relay::Stage::InRoom || stage == relay::Stage::Leaving;
    if (isBusy) log::Info(fmt::format("Can't create match because current peer state is:{}", NameOf(stage)));
    if (Relay().IsConnected() && !isBusy) return true;
    ReturnToMenu();
    return false;
}

void Hangar::CreateListedRoom(relay::RoomSettings room, int mode, const std::string& password,
                              const ValueTable& tournament) const {
    using namespace match_rules;
    KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    // Only the server learns the password. The lobby sees no more than that there is one.
    room.password = password;
    AddListed(room,
              {{kNovice, NoviceFlag()}, {kRoundType, mode}, {kPassword, password.empty() ? "" : kPasswordMarker}});
    AddListed(room, tournament);
    // Merged without listing: the scores start at 0 for those in the room, and the lobby is not
    // shown them.
    room.properties.Merge({{ToString(TEAM_ALPHA), 0}, {ToString(TEAM_BRAVO), 0}});
    // The master counts the REMAINING values down, and StartWarmup refills its countdown from the
    // INITIAL one. They are listed because the search compares the remaining warm-up with the full
    // one to pass over rooms already counting. The rating uses the same factor per level as the
    // search, so the two can be compared.
    AddListed(room, {{ToString(INITIAL_TIMELIMIT_TIME), kTimeLimitSeconds},
                     {ToString(REMAINING_TIMELIMIT_TIME), kTimeLimitSeconds},
                     {ToString(INITIAL_WARMUP_TIME), kWarmupSeconds},
                     {ToString(REMAINING_WARMUP_TIME), kWarmupSeconds},
                     {ToString(TIER), profile.GetTierFromLevel()},
                     {ToString(METALEVEL), math::TruncateToInt(profile.Metalevel())},
                     {ToString(ROOM_ELO), PlayerInventory::Instance->GetPlayerSummaryHeliLevel() * kRatingPerLevel}});
    ResetNetworkScoreParameters();
    Relay().CreateRoom(room);
}

void Hangar::PlaySutvivalGame() {
    LoadingMenuUI::Instance->HideSearchTimer();
    gameMode = GameMode::KS_DEATHMATCH;
    PlaySurvival();
}

void Hangar::PlayTutorialGame() {
    LoadingMenuUI::Instance->HideSearchTimer();
    gameMode = GameMode::KS_DEATHMATCH;
    PlayTutorial();
}

void Hangar::PlaySurvival() {
    ResetNetworkScoreParameters();
    CreateSoloRoom("PlaySurvival()", GameTypeMode::SURVIVAL, RoundType::KS_SURVIVAL);
}

void Hangar::PlayTutorial() {
    CreateSoloRoom("PlayTutorial()", GameTypeMode::TUTORIAL, RoundType::KS_MISSION);
}

// Skips BeginCreating, so creatingRoom is left as it was. The caller's name is used only for the
// log.
void Hangar::CreateSoloRoom(const char* caller, GameTypeMode kind, RoundType roundType) {
    const std::string scene = RandomMap(kind);
    relay::RoomSettings room = Hidden(RoomOn(scene, ""));
    AddListed(room, {{kNovice, NoviceFlag()}, {kRoundType, roundType}});
    Relay().CreateRoom(room);
    log::Info(fmt::format("{} {} - {}", caller, room.name, room.maxPlayers));
    LoadAtOnceIfOffline(scene);
}

void Hangar::PlayCampaign() {
    LoadingMenuUI::Instance->HideSearchTimer();
    ResetNetworkScoreParameters();
    CampaginManager& campaign = *CampaginManager::Instance;
    // Checked before the mission is used for the room's name, so no room is requested without one.
    if (!campaign.CurrentMission) throw NullReferenceError("no mission has been chosen");

    const std::string name =
        fmt::format("{} {} {}", ToString(campaign.CurrentMission->missionType), campaign.GetMissionIndex(),
                    Random().Range(0, std::numeric_limits<int>::max()));
    const std::string scene = campaign.CurrentChapterSettings().sceneName;
    relay::RoomSettings room = Hidden(RoomOn(scene, name));
    // Replaces the standard seat count that RoomOn filled in.
    room.maxPlayers = 1;
    AddListed(room, {{kRoundType, RoundType::KS_MISSION}});
    Relay().CreateRoom(room);
    log::Info(fmt::format("PlayCampaign() {} - 1", name));
    LoadAtOnceIfOffline(scene);
}

void Hangar::JoinToMatch(const relay::RoomListing& room, JoinOptions options) {
    // Set before the request, so that a connection lost while joining is retried as a search.
    inBattle = true;
    _join = std::move(options);
    // The password is read from _join because options has just been moved from.
    Relay().JoinRoom(room.name, _join.password);
}

// Leaves inBattle and the stored join options untouched.
void Hangar::JoinToMatch(const std::string& name) {
    Relay().JoinRoom(name);
}

void Hangar::OnJoinRefused(relay::Refusal reason) {
    log::Error(fmt::format("Joining the room failed: {}", protocol::Describe(reason)));
    // Taken out before anything else runs, so these callbacks cannot answer for a later join, and
    // a callback may itself start a new one.
    const JoinOptions join = std::exchange(_join, {});
    // The player has already given up, so neither a callback nor a replacement room follows.
    if (std::exchange(_isRequestCancelled, false)) return;
    if (reason == relay::Refusal::TooManyTries) {
        if (!join.onTooManyTries) return RefusedForTooManyTries();
        inBattle = false;
        return join.onTooManyTries();
    }
    // A wrong password goes back to the caller if it left a handler. Any other refusal that gets
    // here leads to a new room of the current mode.
    if (reason != relay::Refusal::WrongPassword || !join.onWrongPassword) return CreateMatch();
    // Cleared before the handler runs, since no search is under way while the player is asked
    // again.
    inBattle = false;
    join.onWrongPassword();
}

void Hangar::OnRandomJoinRefused(relay::Refusal reason) {
    if (reason == relay::Refusal::TooManyTries) return RefusedForTooManyTries();
    log::Error("FAILED JOIN RECONNECTING TO ANOTHER ROOM");
    CreateMatch();
}

void Hangar::OnCreateRefused(relay::Refusal reason) {
    log::Info(fmt::format("Creating the room failed: {}", protocol::Describe(reason)));
    if (std::exchange(_isRequestCancelled, false)) return;
    if (reason == relay::Refusal::TooManyTries) return RefusedForTooManyTries();
    ReturnToMenu();
}

void Hangar::RefusedForTooManyTries() {
    ReturnToMenu();
    // The return to the menu has already happened, so without a message box only the notice is
    // lost.
    if (const Ref<MainMenuUiMessageBox> box = Find<MainMenuUiMessageBox>()) {
        box->ShowMessageBox(text::Translate("WARNING"), text::Translate("TOO_MANY_TRIES"),
                            MainMenuUiMessageBoxType::Message, {}, {}, true);
    }
}

void Hangar::OnRoomExited() {
    log::Info("OnLeftRoom");
}

// A creator hears this too, so being told of the creation needs no step of its own.
void Hangar::OnRoomEntered() {
    // StopSearch sets this flag when it is called during a join. If the room is entered all the
    // same, it is left at once and no scene is loaded.
    if (std::exchange(_isRequestCancelled, false)) {
        _join = {};
        return Relay().LeaveRoom();
    }
    // Offline the scene is on its way already.
    if (_startLevel.empty()) StartRoutine(MoveToGameScene(Relay().CurrentRoom()->Name()));
}

void Hangar::LoadAtOnceIfOffline(const std::string& scene) {
    if (!Relay().IsOffline()) return;
    // A filled _startLevel keeps OnRoomEntered from starting a second load and makes StopSearch do
    // nothing.
    _startLevel = scene;
    scenes::Load(scene);
}

// The name is taken by value because the coroutine outlives the caller's temporary string.
Routine Hangar::MoveToGameScene(std::string roomName) {
    log::Info("MoveToGameScene: " + roomName);
    // The map may not be known on entry, so this looks again each frame. StopSearch can still end
    // the wait, as it stops all routines.
    while (!Relay().RoomProperties().Contains(kLevel)) {
        co_await NextFrame();
    }
    const std::string scene = Relay().RoomProperties().Get(kLevel).ToText();
    // The name comes from the room's properties, so it is checked before loading. A menu scene is
    // turned down just like one that does not exist.
    if (!match_rules::IsBattleSceneName(scene)) {
        log::Error("The room plays on a map that this game does not have: " + scene);
        Relay().LeaveRoom();
        ReturnToMenu();
        co_return;
    }
    Relay().SetDispatchPaused(true);
    // Called only once the map has been accepted, and before the scene change begins.
    if (_join.onAdmitted) _join.onAdmitted();
    EnterBattle();
    // From here on StopSearch no longer cancels anything.
    _startLevel = scene;
    scenes::LoadAsync(scene);
}

void Hangar::EnterBattle() {
    // Keeps OnFrame from calling this again for a pressed button until _enterTimer has run down.
    _enterProcess = true;
    if (CameraControl::instance) CameraControl::instance->SetContrastStr(kEnterContrast);
    if (KS_AudioSys::instance) KS_AudioSys::instance->Play(_enterSound, Object());
    if (KS_Customizer::instance) KS_Customizer::instance->SaveLastEquip();
}

}  // namespace vantorra
