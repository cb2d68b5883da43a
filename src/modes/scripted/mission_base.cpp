/*
 * Supports scripted scenarios: it waits for the player's aircraft, keeps the list of tasks shown
 * on the HUD and leaves the battle when the mission is completed. A derived scenario starts its
 * work in OnPlayerStarted, adds tasks through AddTask and finishes with MissionCompleted. A task
 * reports its own changes to the task list, so its status should be changed through
 * SetMissionStatus.
 */
#include "modes/scripted/mission_base.h"

#include "battle_ui/hud/task_list.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "net/player.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

MissionTask::MissionTask(Ref<UiPlayerTaskList> taskUi, std::string nameTerm, std::string textTerm,
                         MissionStatusType status)
    : _missionName(std::move(nameTerm)),
      _missionTaskName(std::move(textTerm)),
      _missionStatus(status),
      _taskUi(taskUi) {
    // Called from the body, when all members are set, because the list is handed this object. The
    // task is not in _missionTaskList yet, which is why AddTask refreshes the list again
    // afterwards.
    Notify();
}

void MissionTask::SetMissionStatus(MissionStatusType status) {
    _missionStatus = status;
    Notify();
}

void MissionTask::Notify() {
    if (_taskUi) _taskUi->OnMissionTaskStatusChanged(*this);
}

std::string MissionTask::GetLocalizedName() const {
    return text::Translate(_missionName);
}

std::string MissionTask::GetLocalizedDescription() const {
    return text::Translate(_missionTaskName);
}

REGISTER_COMPONENT(MissionBase);

void MissionBase::Describe(Type<MissionBase>& type) {
    DESCRIBE_FIELDS(_uiTaskList);
    DESCRIBE_OPERATIONS(MissionCompleted);
    DESCRIBE_PROPERTIES(_playerIsReady, _missionCompleted);
    type.Property("taskCount", [](const MissionBase& mission) { return mission._missionTaskList.Count(); });
}

void MissionBase::OnCreate() {
    if (_uiTaskList) _uiTaskList->Object().SetActive(true);
}

// Without a game mode there is no player to wait for, and the scenario never begins.
Routine MissionBase::FindPlayer() {
    const Ref<GameMode> mode = GameMode::instance;
    if (!mode) co_return;
    while (!mode->GlobalPlayer)
        co_await NextFrame();
    _playerVehShip = mode->GlobalPlayer->Get<VehShip>();
    // Runs before the flag is set, so PlayerIsReady still returns false inside this hook, while
    // _playerVehShip is already filled.
    OnPlayerStarted(_playerVehShip);
    _playerIsReady = true;
}

void MissionBase::OnFrame() {
    if (input::KeyPressed(input::Key::F1)) MissionCompleted();
}

std::shared_ptr<MissionTask> MissionBase::AddTask(std::string taskName, std::string taskDesc) {
    auto task = std::make_shared<MissionTask>(_uiTaskList, std::move(taskName), std::move(taskDesc),
                                              MissionStatusType::INPROGRESS);
    _missionTaskList.Add(task);
    _uiTaskList->UpdateTaskList();
    return task;
}

void MissionBase::MissionCompleted() {
    // exchange returns the old value: the first call sees false and goes on, and every later one
    // sees true and returns.
    if (std::exchange(_missionCompleted, true)) return;
    if (const auto leave = Find<LeaveBattleBehaviour>()) {
        leave->LeaveGame(false);
    } else {
        log::Error("No leave behaviour!");
    }
}

}  // namespace vantorra
