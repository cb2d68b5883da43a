#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

// What the player's hands do in this frame. Positions are screen pixels from the bottom left.
namespace vantorra::input {

// While a text field has the focus, the keys that write or edit text read as up.
bool KeyHeld(Key key);
// True in the one frame in which the key went down, or up.
bool KeyPressed(Key key);
bool KeyReleased(Key key);
bool AnyKeyHeld();
bool AnyKeyPressed();

// Mouse button 0 is the left one, 1 the right one, 2 the wheel. The first finger also acts as button 0.
constexpr Key MouseButton(int number) {
    return static_cast<Key>(static_cast<int>(Key::MouseLeft) + number);
}
glm::vec2 MousePosition();
glm::vec2 MouseDelta();
// Notches turned in this frame; away from the player is positive.
float MouseWheel();

enum class TouchPhase { Began, Moved, Still, Ended, Cancelled };

struct Touch {
    // The lowest number that was free when the finger landed.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position;
    glm::vec2 delta;
    float deltaTime = 0;
    // 2 for the second of two quick taps on one spot, and so on.
    int tapCount = 1;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

const std::vector<Touch>& Touches();
// Gravity in the device's axes, in g.
glm::vec3 Acceleration();

// One name for each gamepad that is plugged in.
const std::vector<std::string>& GamepadNames();
int GamepadCount();

// An axis of content/tables/input.yaml: "Horizontal", "Mouse X", "Mouse ScrollWheel", "X Axis"...
float Axis(std::string_view name);

// The named gamepad actions and axes of one player, as content/tables/input.yaml maps them.
class ActionMap {
public:
    // The game has one local player, number 0; any other number gives null.
    static const ActionMap* OfPlayer(int id);

    float Axis(std::string_view name) const;
    bool Held(std::string_view action) const;
    bool Pressed(std::string_view action) const;
    bool Released(std::string_view action) const;
};

}  // namespace vantorra::input
