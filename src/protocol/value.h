#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vantorra {

class Value;
using ValueList = std::vector<Value>;

// Raised when a value is read as a kind that it does not hold.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values under text keys, in the order in which the keys were first written.
class ValueTable {
public:
    using Entry = std::pair<std::string, Value>;

    ValueTable();
    ValueTable(std::initializer_list<Entry> entries);

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Value* Find(std::string_view key) const;
    // The null value when the key is absent.
    const Value& Get(std::string_view key) const;
    Value& operator[](std::string_view key);
    bool Remove(std::string_view key);
    // Writes every entry of `other` over this table.
    void Merge(const ValueTable& other);
    void Clear();

    bool Empty() const;
    int Count() const;
    const Entry* begin() const;
    const Entry* end() const;
    // Order does not matter.
    bool operator==(const ValueTable& other) const;

private:
    std::vector<Entry> _entries;
};

// A dynamically typed value: what shared properties, remote calls, messages and JSON documents are made of.
class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, Text, Vector, Rotation, List, Table };

    Value();
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(float value);
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    Value(glm::vec3 value);
    Value(glm::quat value);
    Value(ValueList value);
    Value(ValueTable value);
    // An enumeration travels as its number.
    template <class E>
    requires std::is_enum_v<E> Value(E value) : Value(static_cast<int>(value)) {}
    // Keeps pointers from turning into truth values.
    Value(const void*) = delete;

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Kind GetKind() const { return static_cast<Kind>(_data.index()); }
    bool Is(Kind kind) const { return GetKind() == kind; }
    bool IsNull() const { return Is(Kind::Null); }
    bool IsInteger() const { return Is(Kind::Int) || Is(Kind::Long); }
    bool IsNumber() const { return IsInteger() || Is(Kind::Float) || Is(Kind::Double); }

    // These raise ValueError for another kind. Integers convert when they fit; any number reads as a float.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    glm::vec3 AsVector() const;
    glm::quat AsRotation() const;
    const ValueList& AsList() const;
    ValueList& AsList();
    const ValueTable& AsTable() const;
    ValueTable& AsTable();

    // These give the fallback for another kind.
    bool BoolOr(bool fallback) const;
    int IntOr(int fallback) const;
    float FloatOr(float fallback) const;
    std::string TextOr(std::string_view fallback) const;

    // A text as it is, "True" or "False", a number in decimals, and the empty text for null.
    std::string ToText() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, glm::vec3, glm::quat, ValueList,
                 ValueTable>
        _data;
};

}  // namespace vantorra
