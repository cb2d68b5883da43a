/*
 * Implements a dynamically typed value held in a variant, and a table of such values kept as a
 * flat list of entries in the order of first writing. Lookups scan the list from the front, and
 * writes go through the subscript operator, which keeps each key unique. The strict readers of a
 * value pass through one helper that raises ValueError on a wrong kind, while the readers with a
 * fallback test the kind first. Tables and lists hold values in turn, so copying, comparing and
 * destroying them recurse.
 */
#include "protocol/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace vantorra {
namespace {

// The names stand in the order of Value::Kind, which is also the order of the variant's
// alternatives: a text has index 6 and finds "a text". A new kind needs its name at the same
// place, or at() raises std::out_of_range instead of ValueError.
[[noreturn]] void RaiseWrongKind(Value::Kind found, std::string_view wanted) {
    static constexpr std::array kNames{"null",   "a truth value", "an integer", "a long integer", "a float", "a double",
                                       "a text", "a vector",      "a rotation", "a list",         "a table"};
    throw ValueError(fmt::format("expected {}, found {}", wanted, kNames.at(static_cast<std::size_t>(found))));
}

// The return type takes its constness from the variant, so one helper serves both the const and
// the mutable readers.
template <class T, class Variant>
auto& Held(Variant& data, std::string_view wanted) {
    auto* held = std::get_if<T>(&data);
    if (held == nullptr) RaiseWrongKind(static_cast<Value::Kind>(data.index()), wanted);
    return *held;
}

}  // namespace

// The header defines the table while Value is still only declared, so whatever needs complete
// entries is defined here.
ValueTable::ValueTable() = default;

// A key given twice keeps its first place and takes its last value.
ValueTable::ValueTable(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) {
        (*this)[key] = value;
    }
}

// The pointer leads into the vector, so it holds only until a key is added or removed.
const Value* ValueTable::Find(std::string_view key) const {
    const Entry* found = std::find_if(begin(), end(), [key](const Entry& entry) { return entry.first == key; });
    return found == end() ? nullptr : &found->second;
}

// An absent key and a stored null look alike here; Find tells them apart.
const Value& ValueTable::Get(std::string_view key) const {
    static const Value kNull;
    const Value* found = Find(key);
    return found != nullptr ? *found : kNull;
}

// An absent key is appended with a null value, so even reading through this adds it. Appending may
// move the entries, which ends earlier references.
Value& ValueTable::operator[](std::string_view key) {
    for (auto& [ownKey, value] : _entries) {
        if (ownKey == key) return value;
    }
    return _entries.emplace_back(key, Value()).second;
}

bool ValueTable::Remove(std::string_view key) {
    return std::erase_if(_entries, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

// Keys already present keep their place, and new ones follow at the end.
void ValueTable::Merge(const ValueTable& other) {
    for (const auto& [key, value] : other) {
        (*this)[key] = value;
    }
}

void ValueTable::Clear() {
    _entries.clear();
}
bool ValueTable::Empty() const {
    return _entries.empty();
}
int ValueTable::Count() const {
    return static_cast<int>(_entries.size());
}
const ValueTable::Entry* ValueTable::begin() const {
    return _entries.data();
}
const ValueTable::Entry* ValueTable::end() const {
    return _entries.data() + _entries.size();
}

// Equal counts and unique keys make one direction of search enough.
bool ValueTable::operator==(const ValueTable& other) const {
    return Count() == other.Count() && std::all_of(begin(), end(), [&other](const Entry& entry) {
               const Value* counterpart = other.Find(entry.first);
               return counterpart != nullptr && *counterpart == entry.second;
           });
}

Value::Value() = default;
Value::Value(bool value) : _data(value) {}
Value::Value(int value) : _data(value) {}
Value::Value(std::int64_t value) : _data(value) {}
Value::Value(float value) : _data(value) {}
Value::Value(double value) : _data(value) {}
// Without this overload a literal would pick the deleted one for pointers. The pointer must not be
// null.
Value::Value(const char* value) : _data(std::string(value)) {}
Value::Value(std::string_view value) : _data(std::string(value)) {}
Value::Value(std::string value) : _data(std::move(value)) {}
Value::Value(glm::vec3 value) : _data(value) {}
Value::Value(glm::quat value) : _data(value) {}
Value::Value(ValueList value) : _data(std::in_place_type<ValueList>, std::move(value)) {}
Value::Value(ValueTable value) : _data(std::in_place_type<ValueTable>, std::move(value)) {}
Value::Value(const Value& other) = default;
// Being noexcept lets a growing vector move its values instead of copying them.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

bool Value::AsBool() const {
    return Held<bool>(_data, "a truth value");
}

// A long of 5 reads as 5, but one of 3'000'000'000 does not fit a 32-bit int and raises.
int Value::AsInt() const {
    const std::int64_t number = AsLong();
    if (!std::in_range<int>(number)) RaiseWrongKind(GetKind(), "an integer");
    return static_cast<int>(number);
}

std::int64_t Value::AsLong() const {
    return Is(Kind::Int) ? std::get<int>(_data) : Held<std::int64_t>(_data, "an integer");
}

// Narrowing may round: the integer 16'777'217 reads as 16'777'216.
float Value::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double Value::AsDouble() const {
    if (IsInteger()) return static_cast<double>(AsLong());
    return Is(Kind::Float) ? std::get<float>(_data) : Held<double>(_data, "a number");
}

const std::string& Value::AsText() const {
    return Held<std::string>(_data, "a text");
}
glm::vec3 Value::AsVector() const {
    return Held<glm::vec3>(_data, "a vector");
}
glm::quat Value::AsRotation() const {
    return Held<glm::quat>(_data, "a rotation");
}
const ValueList& Value::AsList() const {
    return Held<ValueList>(_data, "a list");
}
ValueList& Value::AsList() {
    return Held<ValueList>(_data, "a list");
}
const ValueTable& Value::AsTable() const {
    return Held<ValueTable>(_data, "a table");
}
ValueTable& Value::AsTable() {
    return Held<ValueTable>(_data, "a table");
}

bool Value::BoolOr(bool fallback) const {
    return Is(Kind::Bool) ? AsBool() : fallback;
}
// The range is tested before AsInt, which would raise for a long that does not fit.
int Value::IntOr(int fallback) const {
    return IsInteger() && std::in_range<int>(AsLong()) ? AsInt() : fallback;
}
float Value::FloatOr(float fallback) const {
    return IsNumber() ? AsFloat() : fallback;
}
std::string Value::TextOr(std::string_view fallback) const {
    return Is(Kind::Text) ? AsText() : std::string(fallback);
}

std::string Value::ToText() const {
    switch (GetKind()) {
        case Kind::Null: return {};
        case Kind::Bool: return AsBool() ? "True" : "False";
        case Kind::Int:
        case Kind::Long: return std::to_string(AsLong());
        // Seven significant digits hide the noise of a float, so 0.1f gives "0.1"; a large one
        // takes an exponent, as in "1E+10".
        case Kind::Float: return fmt::format("{:.7G}", AsFloat());
        case Kind::Double: return fmt::format("{:.15G}", AsDouble());
        case Kind::Text: return AsText();
        case Kind::Vector: return fmt::format("({}, {}, {})", AsVector().x, AsVector().y, AsVector().z);
        case Kind::Rotation: {
            const glm::quat rotation = AsRotation();
            return fmt::format("({}, {}, {}, {})", rotation.x, rotation.y, rotation.z, rotation.w);
        }
        case Kind::List: return fmt::format("a list of {}", AsList().size());
        case Kind::Table: return fmt::format("a table of {}", AsTable().Count());
    }
    return {};
}

// The kinds must match too: an int 1 differs from a long 1.
bool Value::operator==(const Value& other) const {
    return _data == other._data;
}

}  // namespace vantorra
