/*
 * Reads and writes typed settings in one in-memory map, and notes in a set which keys differ from
 * the file. The typed functions go through Get and Set, and StoreFile::Commit later writes the
 * noted keys and clears the set.
 */
#include "platform/store/store.h"

#include <utility>

#include "platform/store/entries.h"

namespace vantorra::store {
namespace {

template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = TheEntries().values.find(key);
    const T* value = found == TheEntries().values.end() ? nullptr : std::get_if<T>(&found->second);
    return value != nullptr ? *value : std::move(fallback);
}

void Set(std::string_view key, Entry value) {
    auto& [values, changed] = TheEntries();
    const auto found = values.find(key);
    // An equal value leaves the key unmarked, so setting the same thing each frame causes no
    // commit. The comparison includes the kind: integer 1 and float 1.0 differ.
    if (found != values.end() && found->second == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed.emplace(key);
}

}  // namespace

Entries& TheEntries() {
    static Entries entries;
    return entries;
}

bool Has(std::string_view key) {
    return TheEntries().values.contains(key);
}

void Remove(std::string_view key) {
    const std::string owned(key);
    // The key stays in `changed` without a value, which tells WriteChanges to delete its row.
    if (TheEntries().values.erase(owned) > 0) TheEntries().changed.insert(owned);
}

void RemoveAll() {
    // Keys returns a copy, so removing entries does not disturb the loop.
    for (const std::string& key : Keys()) {
        Remove(key);
    }
}

List<std::string> Keys() {
    List<std::string> keys;
    for (const auto& [key, value] : TheEntries().values) {
        keys.Add(key);
    }
    return keys;
}

int GetInt(std::string_view key, int fallback) {
    const std::int64_t value = GetLong(key, fallback);
    // A stored 3000000000 does not fit a 32-bit int and reads as the fallback instead of being
    // cut.
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

std::int64_t GetLong(std::string_view key, std::int64_t fallback) {
    return Get(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}
std::string GetText(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    SetLong(key, value);
}
void SetLong(std::string_view key, std::int64_t value) {
    Set(key, value);
}
void SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SetText(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

}  // namespace vantorra::store
