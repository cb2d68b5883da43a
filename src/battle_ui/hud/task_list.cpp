/*
 * Rebuilds the visible task rows from the mission's list on every update, rather than changing
 * rows in place. Each row keeps its task and shows the localized description.
 */
#include "battle_ui/hud/task_list.h"

#include "modes/scripted/mission_base.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(UiTaskItem);
REGISTER_COMPONENT(UiPlayerTaskList);

void UiTaskItem::Describe(Type<UiTaskItem>& type) {
    DESCRIBE_FIELDS(_missionTaskIcon, _missionTaskText);
}

void UiTaskItem::SetMissionTask(std::shared_ptr<MissionTask> task) {
    _missionTask = std::move(task);
    if (_missionTask) OnMissionTaskRecived(*_missionTask);
}

void UiTaskItem::OnMissionTaskRecived(const MissionTask& task) {
    _missionTaskText->SetText(task.GetLocalizedDescription());
}

void UiPlayerTaskList::Describe(Type<UiPlayerTaskList>& type) {
    DESCRIBE_FIELDS(_rootOfTasks, _taskItam, _ItemRectTransform);
}

void UiPlayerTaskList::OnCreate() {
    _missionBase = Find<MissionBase>();
}

void UiPlayerTaskList::UpdateTaskList() {
    if (!_missionBase) return;
    // The exchange empties the member before any row is destroyed, so _taskList never holds rows
    // of the old set.
    for (const Ref<UiTaskItem>& row : std::exchange(_taskList, {})) {
        if (row) DestroyAtOnce(row->Object());
    }
    for (const std::shared_ptr<MissionTask>& task : _missionBase->_missionTaskList) {
        if (task->MissionStatus() == MissionStatusType::COMPLETED) continue;
        const Ref<UiTaskItem> row = Instantiate(_taskItam, _ItemRectTransform);
        row->SetMissionTask(task);
        // Activated last, so the row already has its text when it appears.
        row->Object().SetActive(true);
        _taskList.Add(row);
    }
    // Counts every task of the mission, completed ones included, not the rows made above.
    _rootOfTasks->SetActive(!_missionBase->_missionTaskList.empty());
}

}  // namespace vantorra
