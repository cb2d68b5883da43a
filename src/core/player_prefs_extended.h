#pragma once

#include <string>
#include <string_view>

namespace vantorra {

// The game's typed view of the settings store. A truth value is stored as 1 or 0. Writing cannot fail, so everything
// that writes answers true.
class PlayerPrefsExtended {
public:
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);

    static bool SetInt(std::string_view key, int value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetBool(std::string_view key, bool value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key);
    // True only for a stored 1.
    static bool GetBool(std::string_view key);
};

}  // namespace vantorra
