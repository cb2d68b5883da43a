#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace vantorra {
class UiPlayerTaskList;
class VehShip;

enum class MissionStatusType { INPROGRESS, FAILED, COMPLETED };
DESCRIBE_ENUM(MissionStatusType, INPROGRESS, FAILED, COMPLETED);

// One line of the HUD's task list. It tells that list of every change.
class MissionTask {
public:
    MissionTask(Ref<UiPlayerTaskList> taskUi, std::string nameTerm, std::string textTerm, MissionStatusType status);

    MissionStatusType MissionStatus() const { return _missionStatus; }
    void SetMissionStatus(MissionStatusType status);
    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;

private:
    void Notify();

    std::string _missionName;
    std::string _missionTaskName;
    MissionStatusType _missionStatus;
    Ref<UiPlayerTaskList> _taskUi;
};

// The base of a scene's scripted scenario: it finds the player's aircraft, keeps the tasks and ends the battle once.
class MissionBase : public Component {
public:
    Ref<UiPlayerTaskList> _uiTaskList;
    List<std::shared_ptr<MissionTask>> _missionTaskList;

    bool PlayerIsReady() const { return _playerIsReady; }
    std::shared_ptr<MissionTask> AddTask(std::string taskName, std::string taskDesc);
    void ChangeTaskStatus(MissionTask& task, MissionStatusType type) { task.SetMissionStatus(type); }
    virtual void MissionCompleted();

    static void Describe(Type<MissionBase>& type);

protected:
    void OnCreate() override;
    void OnStart() override { StartRoutine(FindPlayer()); }
    void OnFrame() override;

    virtual void OnPlayerStarted(Ref<VehShip> /*playerShip*/) {}

    Ref<VehShip> _playerVehShip;

private:
    Routine FindPlayer();

    bool _playerIsReady = false;
    bool _missionCompleted = false;
};

}  // namespace vantorra
