/*
 * Registers events before Init on creation, then draws the controls and label on start and after
 * each status change.
 */
#include "menu/widgets/base_controller.h"

#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {

void BaseController::Describe(Type<BaseController>& type) {
    DESCRIBE_FIELDS(statusLabel);
}

void BaseController::OnCreate() {
    RegisterEvents();
    Init();
}

void BaseController::OnStart() {
    UpdateControlsState();
    UpdateStatusLabel();
}

void BaseController::SetIsStatusOK(bool isOk) {
    // Stored first, because the label reads the status back through IsStatusOK.
    isStatusOK = isOk;
    UpdateControlsState();
    UpdateStatusLabel();
}

void BaseController::UpdateStatusLabel() {
    statusLabel->SetText(StatusName() + ": " + Value(IsStatusOK()).ToText());
}

}  // namespace vantorra
