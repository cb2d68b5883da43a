#pragma once

#include <string>

#include "net/redial.h"
#include "platform/relay/listener.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class MainMenuHud;

// The connection screen, which every run passes and every battle returns to. It waits for the cloud save, sends a new
// player to the training flight, connects, and then either rejoins a battle that was cut off or loads the main menu.
class kSNetConnection : public Component, public relay::Listener {
public:
    bool isOfflineMode = false;
    // Carries the entry screen with its progress bar. It may be left empty.
    Ref<SceneObject> mainMenuController;
    Ref<SceneObject> RetryWindow;
    Ref<ui::Text> version;
    Ref<ui::Text> Status;
    Ref<SceneObject> holdDeviceHint;

    void CheckConnection();
    void ConnectionCompleted();
    // For the retry window's button.
    void ReConnect();
    Routine WaitConnectionLobby();

    static void Describe(Type<kSNetConnection>& type);

private:
    static constexpr int kRetries = 3;

    // Once a run.
    static inline bool checkTutor = false;

    void OnCreate() override;
    void OnFrame() override;
    // True when the training flight has taken over.
    bool RedirectToTraining();
    void LoadMainMenu();
    void LoadScene(const std::string& scene);
    void AbandonRejoin();
    void ShowStatus(std::string_view term, int dots = 0);

    void OnConnected() override;
    void OnConnectFailed() override;
    void OnConnectionLost() override;
    void OnRoomEntered() override;
    void OnJoinRefused(protocol::Refusal) override { AbandonRejoin(); }

    Ref<MainMenuHud> mainMenuHud;
    // Failed attempts that are still put up with before the retry window opens.
    int Retries = kRetries;
    Redial _redial;
    // The step that follows a connect has been taken.
    bool parametrsSended = false;
    // The training flight's scene is on its way.
    bool isLoadingTraining = false;
    RoutineHandle _rejoin;
};

}  // namespace vantorra
