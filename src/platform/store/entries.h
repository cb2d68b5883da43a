#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace vantorra::store {

using Entry = std::variant<std::int64_t, float, std::string>;

// The store as the game sees it, and the keys in which it differs from the file.
struct Entries {
    std::map<std::string, Entry, std::less<>> values;
    std::set<std::string> changed;
};

Entries& TheEntries();

}  // namespace vantorra::store
