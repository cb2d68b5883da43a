#include "net/hangar.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/options/settings.h"
#include "core/road/game_level.h"
#include "menu/screens/menu_behaviour.h"
#include "modes/level_system.h"
#include "net/custom_properties.h"
#include "net/reconecter.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"

namespace vantorra {

REGISTER_COMPONENT(Hangar);

void Hangar::Describe(Type<Hangar>& type) {
    DESCRIBE_FIELDS(LevelContainer, _enterSound, ambientSound, _buttonPressed, activateLoading, serverIdx, gameMode,
                    rejoinCooldownSeconds, rejoinAttemptMax);
    DESCRIBE_OPERATIONS(QuickNetworkGame, QuickNetworkGameTDM, StopSearch, PlaySutvivalGame, PlayTutorialGame,
                        PlayCampaign);
    DESCRIBE_PROPERTIES(inBattle, creatingRoom, rejoinAttempt, currentRoomName, failedRoomsNames);
}

void Hangar::OnCreate() {
    // A menu that was reached without a connection can still play alone. A connected client stays online.
    Relay().SetOffline(true);
    _levelSystem = Find<LevelSystem>();
}

void Hangar::OnStart() {
    Instance = this;
    StartAmbience();
}

void Hangar::OnFrame() {
    if (input::KeyPressed(input::Key::F7)) CreateTestMatch("", "", "", false, "", "", "");
    const Ref<Reconecter> reconnect = Reconecter::Instance;
    if (reconnect && !reconnect->roomName.empty() && Relay().InLobby()) reconnect->Rejoin();
    if (inBattle && connectTestFail && !creatingRoom) return RetryAfterFailure();

    _redial.Update();
    if (_buttonPressed && !_enterProcess) EnterBattle();
    if (_enterProcess) {
        _enterTimer -= time::Delta();
        _enterProcess = _enterTimer > 0;
    }
    KeepAmbience();
}

void Hangar::RetryAfterFailure() {
    connectTestFail = false;
    if (!currentRoomName.empty()) failedRoomsNames.Add(currentRoomName);
    StartRetry(gameMode);
}

void Hangar::StartAmbience() {
    if (!KS_AudioSys::instance) return;
    ambientSource = KS_AudioSys::instance->Play(ambientSound, Object(), 1, 1, true, true);
    if (ambientSource) ambientSource->volume = Settings::Instance().Volume();
}

void Hangar::KeepAmbience() {
    if (!Settings::Instance().SoundEnabled()) {
        if (ambientSource) ambientSource->Stop();
    } else if (!ambientSource) {
        StartAmbience();
    } else if (!ambientSource->IsPlaying()) {
        ambientSource->Play();
    }
}

void Hangar::OnConnectFailed() {
    log::Info("Connection Failed! SEND AGAIN");
    OnConnectionError();
}

void Hangar::OnConnectionLost() {
    log::Info("Connection Failed! OnConnectionFail");
    OnConnectionError();
}

void Hangar::OnDisconnected() {
    log::Info("Disconnected from the server");
    OnConnectionError();
}

void Hangar::OnConnectionError() {
    _join = {};
    _isRequestCancelled = false;
    // Only a search under way is retried: a flag left set outside one would fail and retry the next search's room.
    if (inBattle && !creatingRoom) {
        connectTestFail = true;
    } else if (MainMenuUiBehaviour::Instance->isLoading()) {
        // A search that is still to be launched must not go on unseen behind the main screen.
        StopAllRoutines();
        ReturnToMenu();
    } else if (_startLevel.empty() && KS_Customizer::instance) {
        // A room that was being made is lost with the connection, and no battle follows what was lent for it.
        KS_Customizer::instance->EndLend();
    }
}

void Hangar::ReturnToMenu() {
    // Nothing is searched or made any more: flags left set would keep the next search from retrying a dropped room.
    inBattle = false;
    creatingRoom = false;
    // No battle follows, so what a tournament lent for it goes back.
    if (KS_Customizer::instance) KS_Customizer::instance->EndLend();
    MainMenuUiBehaviour::Instance->BackToMainFromLoader();
}

int Hangar::GetOnline() const {
    return Relay().Counts().players;
}

std::string Hangar::GetLevelName(const std::string& levelname) const {
    for (const Ref<GameLevel>& level : LevelContainer) {
        if (level->_levelName == levelname) return level->_levelPanelName;
    }
    return "Unk";
}

}  // namespace vantorra
