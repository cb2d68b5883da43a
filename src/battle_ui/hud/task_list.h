/*
 * Declares the task panel and its rows. The panel finds the mission at creation, fills itself at
 * start, and rebuilds whenever it is told that a task's status changed.
 */
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class MissionBase;
class MissionTask;

// One row of the task list.
class UiTaskItem : public Component {
public:
    Ref<ui::Image> _missionTaskIcon;
    Ref<ui::Text> _missionTaskText;

    const std::shared_ptr<MissionTask>& GetMissionTask() const { return _missionTask; }
    void SetMissionTask(std::shared_ptr<MissionTask> task);
    void OnMissionTaskRecived(const MissionTask& task);

    static void Describe(Type<UiTaskItem>& type);

private:
    // Shared with the mission, so the task outlives its removal from the mission's list while a
    // row still holds it.
    std::shared_ptr<MissionTask> _missionTask;
};

// Lists the tasks of the scene's mission script that are not completed.
class UiPlayerTaskList : public Component {
public:
    Ref<SceneObject> _rootOfTasks;
    Ref<UiTaskItem> _taskItam;
    Ref<SceneObject> _ItemRectTransform;

    void UpdateTaskList();
    // The task that changed is ignored, since the update reads every status again.
    void OnMissionTaskStatusChanged(const MissionTask& /*task*/) { UpdateTaskList(); }

    static void Describe(Type<UiPlayerTaskList>& type);

private:
    void OnCreate() override;
    void OnStart() override { UpdateTaskList(); }

    List<Ref<UiTaskItem>> _taskList;
    // Null when the scene has no mission script; updates then do nothing.
    Ref<MissionBase> _missionBase;
};

}  // namespace vantorra
