#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantorra::input {

// Everything that can be held down: keys (by their place on the keyboard), mouse buttons and gamepad buttons.
enum class Key {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    // clang-format off
    Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Equals = 61,
    LeftBracket = 91, RightBracket = 93, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    KeypadMinus = 269, KeypadPlus, KeypadEnter,
    Up = 273, Down, Right, Left, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    PrintScreen = 316,
    MouseLeft = 323, MouseRight, MouseMiddle,
    // Gamepad button n is 330 + n. Every pad reports its buttons in this order.
    PadA = 330, PadB, PadX, PadY, PadLeftBumper, PadRightBumper, PadBack, PadStart, PadLeftStick, PadRightStick,
    PadUp, PadDown, PadLeft, PadRight, PadLeftTrigger, PadRightTrigger,
    // clang-format on
    Count
};

constexpr Key PadButton(int number) {
    return static_cast<Key>(static_cast<int>(Key::PadA) + number);
}

// Names are those of the enumeration in any letter case; digits are "0" to "9".
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

}  // namespace vantorra::input
