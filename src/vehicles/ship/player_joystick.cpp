// A developer's look at the gamepad of the player's own aircraft.
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Stays only on this device's own aircraft while a gamepad is connected.
class PlayerJoystick : public Component {
public:
    // All gamepads feed one set of buttons, which is reported as the first's.
    static void DebugLogJoystickButtonPresses() {
        for (int button = 0;
             button <= static_cast<int>(input::Key::PadRightTrigger) - static_cast<int>(input::Key::PadA); ++button) {
            if (!input::KeyPressed(static_cast<input::Key>(static_cast<int>(input::Key::PadA) + button))) continue;
            log::Info(fmt::format("Pressed! Joystick 1 Button {} @ {}", button, time::Now()));
        }
    }

    static void Describe(Type<PlayerJoystick>& type) { DESCRIBE_OPERATIONS(DebugLogJoystickButtonPresses); }

private:
    void OnStart() override {
        const Ref<VehShip> player = Get<VehShip>();
        if (!player || !player->_isGlobalPlayer || input::GamepadCount() == 0) Destroy(this);
    }
};

REGISTER_COMPONENT(PlayerJoystick);

}  // namespace
}  // namespace vantorra
