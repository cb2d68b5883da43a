/*
 * Translates between keys and their names with one list of pairs, built at the first lookup and
 * searched from the front in both directions. A key missing from the list cannot be bound by name,
 * so a new one in the enumeration needs an entry here too.
 */
#include "platform/input/key.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vantorra::input {
namespace {

using NamedKeys = std::vector<std::pair<std::string, Key>>;

// Adds keys whose codes follow one another.
void AddRun(NamedKeys& keys, Key first, std::initializer_list<const char*> names) {
    // The names must stand in the order of the enumeration, without gaps. From KeypadMinus, 269,
    // three names get 269, 270 and 271; a name left out would shift those after it.
    int code = static_cast<int>(first);
    for (const char* name : names) {
        keys.emplace_back(name, static_cast<Key>(code++));
    }
}

NamedKeys ListKeys() {
    NamedKeys keys = {{"None", Key::None},
                      {"Backspace", Key::Backspace},
                      {"Tab", Key::Tab},
                      {"Return", Key::Return},
                      {"Pause", Key::Pause},
                      {"Escape", Key::Escape},
                      {"Space", Key::Space},
                      {"Equals", Key::Equals},
                      {"LeftBracket", Key::LeftBracket},
                      {"RightBracket", Key::RightBracket},
                      {"BackQuote", Key::BackQuote},
                      {"Delete", Key::Delete},
                      {"PrintScreen", Key::PrintScreen}};
    // The letter keys have the codes of the lower-case letters, so 'a', 97, is listed as "A" with
    // Key::A.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        keys.emplace_back(std::string(1, static_cast<char>(std::toupper(letter))), static_cast<Key>(letter));
    }
    // The digits directly follow Slash, 47, so one run covers the codes 44 to 57.
    AddRun(keys, Key::Comma, {"Comma", "Minus", "Period", "Slash", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    AddRun(keys, Key::KeypadMinus, {"KeypadMinus", "KeypadPlus", "KeypadEnter"});
    // Right comes before Left here, as in the enumeration.
    AddRun(keys, Key::Up, {"Up", "Down", "Right", "Left", "Insert", "Home", "End", "PageUp", "PageDown"});
    AddRun(keys, Key::F1, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"});
    AddRun(keys, Key::RightShift, {"RightShift", "LeftShift", "RightControl", "LeftControl", "RightAlt", "LeftAlt"});
    AddRun(keys, Key::MouseLeft, {"MouseLeft", "MouseRight", "MouseMiddle"});
    AddRun(keys, Key::PadA,
           {"PadA", "PadB", "PadX", "PadY", "PadLeftBumper", "PadRightBumper", "PadBack", "PadStart", "PadLeftStick",
            "PadRightStick", "PadUp", "PadDown", "PadLeft", "PadRight", "PadLeftTrigger", "PadRightTrigger"});
    return keys;
}

const NamedKeys& Keys() {
    static const NamedKeys keys = ListKeys();
    return keys;
}

// Taking unsigned characters matters, because std::tolower is undefined for negative values other
// than EOF.
bool SameLetter(unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [known, key] : Keys()) {
        // Giving both ends makes the lengths count: "pada" finds PadA, but "pad" and the empty
        // name find nothing.
        if (std::equal(known.begin(), known.end(), name.begin(), name.end(), SameLetter)) return key;
    }
    return std::nullopt;
}

std::string KeyName(Key key) {
    for (const auto& [name, known] : Keys()) {
        if (known == key) return name;
    }
    // A code without an entry, such as 326 just past MouseMiddle, gets the same name as Key::None.
    return "None";
}

}  // namespace vantorra::input
