/*
 * Turns button clicks into actions set up as data: sending a message, flipping objects, loading a
 * scene or opening an address.
 */
#include "menu/widgets/button_driver.h"

#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

void FlipWithChildren(SceneObject& object) {
    // The new state is read once, before the loop, so parts whose states differed all end up
    // alike.
    const bool active = !object.IsActiveSelf();
    for (const Ref<SceneObject>& part : object.Descendants()) {
        part->SetActive(active);
    }
}

}  // namespace

REGISTER_COMPONENT(ButtonDriver);

void ButtonDriver::Describe(Type<ButtonDriver>& type) {
    DESCRIBE_FIELDS(_sendTo, _message, _parametr1, Activate, autoDeactivate, autoDeactivateGO, autoActivate,
                    autoActivateGO);
    DESCRIBE_OPERATIONS(OnClick);
}

void ButtonDriver::OnClick() {
    // The message goes out before any flip, while the receiver is still in its old state. Without
    // `_sendTo` both of its steps are skipped.
    if (_sendTo && !_message.empty()) _sendTo->Send(_message, _parametr1);
    if (_sendTo && Activate == 1) FlipWithChildren(*_sendTo);
    if (autoDeactivate) FlipWithChildren(*autoDeactivateGO);
    if (autoActivate) FlipWithChildren(*autoActivateGO);
}

REGISTER_COMPONENT(OnClickLoadSomething);

void OnClickLoadSomething::Describe(Type<OnClickLoadSomething>& type) {
    DESCRIBE_FIELDS(ResourceTypeToLoad, ResourceToLoad);
    DESCRIBE_OPERATIONS(OnClick);
}

void OnClickLoadSomething::OnClick() {
    if (ResourceTypeToLoad == ResourceTypeOption::Scene) {
        scenes::Load(ResourceToLoad);
    } else {
        // ResourceToLoad is passed on unchanged, so it must suit the chosen type.
        device::OpenAddress(ResourceToLoad);
    }
}

}  // namespace vantorra
