/*
 * Passes each call on to the platform store and keeps no copy of its own. A truth value shares the
 * integer slot, so GetInt reads a key written by SetBool as 1 or 0.
 */
#include "core/player_prefs_extended.h"

#include "platform/store/store.h"

namespace vantorra {

bool PlayerPrefsExtended::HasKey(std::string_view key) {
    return store::Has(key);
}

bool PlayerPrefsExtended::DeleteKey(std::string_view key) {
    store::Remove(key);
    return true;
}

bool PlayerPrefsExtended::SetInt(std::string_view key, int value) {
    store::SetInt(key, value);
    return true;
}

bool PlayerPrefsExtended::SetString(std::string_view key, std::string_view value) {
    store::SetText(key, value);
    return true;
}

bool PlayerPrefsExtended::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}

int PlayerPrefsExtended::GetInt(std::string_view key, int defaultValue) {
    return store::GetInt(key, defaultValue);
}

std::string PlayerPrefsExtended::GetString(std::string_view key) {
    return store::GetText(key);
}

bool PlayerPrefsExtended::GetBool(std::string_view key) {
    // The test is for 1, not for non-zero: after SetInt(key, 2) this gives false.
    return store::GetInt(key) == 1;
}

}  // namespace vantorra
