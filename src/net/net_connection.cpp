/*
 * Runs the connection screen as a chain of gates that is walked again on every frame: cloud save,
 * training flight, link. While the link is down, the redial helper is driven from here. Once it is
 * up, the poll or the connect callback takes the next step, which is the main menu or, when a
 * Reconecter is alive, a routine that waits for the lobby and rejoins. A rejoin ends in the battle
 * scene or falls back to the menu. Failed attempts use up a budget, and when it is spent the retry
 * window opens and stops the frame work until ReConnect closes it.
 */
#include "net/net_connection.h"

#include "core/global_settings.h"
#include "core/helpers/utilities.h"
#include "menu/main_menu_hud.h"
#include "meta/tournament/tournament.h"
#include "modes/rules/survival.h"
#include "net/custom_properties.h"
#include "net/matchmaking/match_rules.h"
#include "net/reconecter.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "platform/web/reachability.h"
#include "services/analytics/analytics_behaviour.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

constexpr const char* kTrainingScene = "islands_Survival";

}  // namespace

REGISTER_COMPONENT(kSNetConnection);

void kSNetConnection::Describe(Type<kSNetConnection>& type) {
    DESCRIBE_FIELDS(isOfflineMode, mainMenuController, RetryWindow, version, Status, holdDeviceHint);
    DESCRIBE_OPERATIONS(ReConnect);
    DESCRIBE_PROPERTIES(Retries);
}

void kSNetConnection::OnCreate() {
    if (isOfflineMode || GlobalSettings::Mode == GlobalMode::OFFLINE) Relay().SetOffline(true);
    version->SetText(application::Version());
    RetryWindow->SetActive(false);
    // Without an entry screen mainMenuHud stays null, which LoadScene takes as the sign to load
    // the scene directly.
    if (!mainMenuController) return;
    mainMenuHud = mainMenuController->Get<MainMenuHud>();
    mainMenuHud->stage = MainMenuHud::Stage::googleplay;
    ShowStatus("CONNECTING");
}

void kSNetConnection::OnFrame() {
    if (RetryWindow->IsActiveSelf()) return;
    if (!CloudSaveManager::IsReady()) return ShowStatus("LOGIN", CloudSaveManager::ProgressIndex());
    // While the training scene loads, this returns on every frame and keeps CheckConnection away,
    // which would otherwise end the offline mode that the flight has just been given.
    if (!checkTutor && RedirectToTraining()) return;
    checkTutor = true;
    CheckConnection();
}

bool kSNetConnection::RedirectToTraining() {
    if (isLoadingTraining) return true;
    const TutorialState state = GameModeSurvival::GetTutorialState();
    if (state == TutorialState::finished || state == TutorialState::running) return false;
    // A missed tutorial leads to the flight just on a first launch. Otherwise it is written down
    // as finished, so later checks return at the test above.
    if (state == TutorialState::missed && !CloudSaveManager::IsFirstLaunch()) {
        GameModeSurvival::SetTutorialState(TutorialState::finished);
        return false;
    }
    if (TournamentBuildType::IsTournament()) return false;

    // Only a phone or tablet is held; a desktop has nothing to hold level.
    holdDeviceHint->SetActive(application::IsMobile());
    Relay().SetOffline(true);
    GameModeSurvival::SetTutorialState(TutorialState::enabled);
    AnalyticsBehaviour::Report("TutorialLoading");
    isLoadingTraining = true;
    LoadScene(kTrainingScene);
    return true;
}

void kSNetConnection::CheckConnection() {
    relay::Client& client = Relay();
    if (client.GetLink() != relay::Link::Disconnected) ShowStatus(strings::UpperAscii(NameOf(client.GetLink())));
    // So a player who returns from the training flight goes online.
    if (client.IsOffline()) client.Disconnect();

    if (!client.IsConnected()) {
        // Cleared while the link is down, so that a new connection takes its next step again.
        parametrsSended = false;
        _redial.Update();
    } else if (!parametrsSended) {
        ConnectionCompleted();
    }
}

void kSNetConnection::ConnectionCompleted() {
    ShowStatus("LOADING");
    // Set before the branch, or the next frame's CheckConnection would take the same step again.
    parametrsSended = true;
    if (!Reconecter::Instance) return LoadMainMenu();
    // If the link drops and returns while the routine still waits for the lobby, that routine goes
    // on and serves the new connection; a second one would rejoin twice.
    if (_rejoin.IsDone()) _rejoin = StartRoutine(WaitConnectionLobby());
}

void kSNetConnection::LoadMainMenu() {
    LoadScene(Utilities::MainMenuLevelName);
}

// Through the entry screen's bar where there is one, so that the picture held while the scene is built and first
// drawn says that it loads.
void kSNetConnection::LoadScene(const std::string& scene) {
    ShowStatus("LOADING");
    if (!mainMenuHud) return scenes::Load(scene);
    mainMenuHud->stage = MainMenuHud::Stage::levelLoading;
    StartRoutine(mainMenuHud->LoadNewLevel(scene));
}

void kSNetConnection::ReConnect() {
    ShowStatus("CONNECTING");
    Retries = kRetries;
    // Closing the window is what lets OnFrame run again, and its redial makes the next attempt.
    // Nothing is dialled here.
    RetryWindow->SetActive(false);
}

void kSNetConnection::OnConnected() {
    ConnectionCompleted();
}

void kSNetConnection::OnConnectFailed() {
    log::Info(fmt::format("Connection Failed! SEND AGAIN {}", Retries));
    if (Retries == 0) {
        RetryWindow->SetActive(true);
        Status->SetText("");
        return;
    }
    // The dots are counted before the decrement: with a budget of 3, the failures show 0, 1 and 2
    // dots, and the fourth opens the window.
    ShowStatus("RECONNECTING", kRetries - Retries);
    --Retries;
}

void kSNetConnection::OnConnectionLost() {
    log::Info("Connection Failed! OnConnectionFail");
}

Routine kSNetConnection::WaitConnectionLobby() {
    while (!Relay().InLobby()) {
        co_await NextFrame();
    }
    Reconecter::Instance->Rejoin();
}

void kSNetConnection::OnRoomEntered() {
    const std::string scene = Relay().RoomProperties().Get(room_keys::kLevel).ToText();
    if (!match_rules::IsBattleSceneName(scene)) {
        Relay().LeaveRoom();
        return AbandonRejoin();
    }
    // Paused before the asynchronous load starts, so that the room's messages wait for the battle
    // scene instead of reaching this one.
    Relay().SetDispatchPaused(true);
    // This flag is static and so outlives the object that is destroyed next.
    Reconecter::isReconnected = true;
    Destroy(Reconecter::Instance->Object());
    scenes::LoadAsync(scene);
}

void kSNetConnection::AbandonRejoin() {
    Reconecter::playerProperties.reset();
    Reconecter::isReconnected = false;
    // A Reconecter left alive would make ConnectionCompleted try the same rejoin again on the next
    // connection.
    if (Reconecter::Instance) Destroy(Reconecter::Instance->Object());
    if (const Ref<SceneObject> profile = FindObject("KS_PlayerInfo")) profile->Send("LoadNetworkProfile");
    LoadMainMenu();
}

// Rooms may answer while the web back end does not, and then nothing of the player's is kept on the server: the line
// says so while the player signs in and the menu loads.
void kSNetConnection::ShowStatus(std::string_view term, int dots) {
    // A negative count would turn into a huge string length, hence the lower bound.
    const std::string status = text::Translate(term) + std::string(std::max(dots, 0), '.');
    const bool isWebOffline = web::GetReachability() == web::Reachability::Offline;
    Status->SetText(isWebOffline ? text::Translate("startup/web_offline", status) : status);
}

}  // namespace vantorra
