/*
 * Converts messages to bytes and back by walking the tuple that a record's Fields() returns, so
 * that one field order serves both directions. Encode puts the variant index first, then
 * AppendFields and ToValue build a nested ValueList for Pack. Decode runs the other way: after
 * Unpack, ReadBody picks the type by number and ReadFields fills it, and a ValueError on that path
 * ends in an empty result. RestampState bypasses this and edits packed bytes directly.
 */
#include "protocol/messages.h"

#include <cmath>
#include <msgpack.hpp>
#include <span>
#include <type_traits>

#include "protocol/wire.h"

namespace vantorra::protocol {
namespace {

template <class T>
concept Record = requires(T record) {
    record.Fields();
};

// The LastOf overloads give the highest enumerator that Read accepts for an enum. One added behind
// it is refused on arrival until its overload names it.
constexpr Refusal LastOf(Refusal) {
    return Refusal::TooManyTries;
}

constexpr Tenure LastOf(Tenure) {
    return Tenure::Room;
}

constexpr WriteFlag::Flag LastOf(WriteFlag::Flag) {
    return WriteFlag::Flag::Open;
}

// Declared ahead because AppendFields and ToValue call each other for nested records.
template <class T>
Value ToValue(T& field);

template <Record T>
void AppendFields(T& record, ValueList& list) {
    // The fold over the comma runs left to right, which keeps the list in field order.
    std::apply([&](auto&... fields) { (list.push_back(ToValue(fields)), ...); }, record.Fields());
}

// Moves out of the field.
template <class T>
Value ToValue(T& field) {
    // What Value can hold directly is moved in; a record becomes a list of its fields, and
    // anything else is taken as a sequence of elements.
    if constexpr (std::is_constructible_v<Value, T>) {
        return Value(std::move(field));
    } else {
        ValueList list;
        if constexpr (Record<T>) {
            AppendFields(field, list);
        } else {
            for (auto& element : field) {
                list.push_back(ToValue(element));
            }
        }
        return list;
    }
}

void Require(bool condition) {
    if (!condition) throw ValueError("malformed message");
}

void Read(Value& value, bool& field) {
    field = value.AsBool();
}

void Read(Value& value, int& field) {
    field = value.AsInt();
}

void Read(Value& value, double& field) {
    field = value.AsDouble();
    Require(std::isfinite(field));
}

void Read(Value& value, std::string& field) {
    field = value.AsText();
}

void Read(Value& value, glm::vec3& field) {
    field = value.AsVector();
    // One infinite or NaN component makes the sum infinite or NaN, so a single test covers all
    // three.
    Require(std::isfinite(field.x + field.y + field.z));
}

void Read(Value& value, glm::quat& field) {
    field = value.AsRotation();
    Require(std::isfinite(field.x + field.y + field.z + field.w));
}

void Read(Value& value, ValueList& field) {
    field = std::move(value.AsList());
}

void Read(Value& value, ValueTable& field) {
    field = std::move(value.AsTable());
}

template <class E>
requires std::is_enum_v<E>
void Read(Value& value, E& field) {
    const int number = value.AsInt();
    // The range is checked before the cast, so no number without an enumerator gets into the
    // field.
    Require(number >= 0 && number <= static_cast<int>(LastOf(field)));
    field = static_cast<E>(number);
}

template <Record T>
void Read(Value& value, T& record);

template <class T>
void Read(Value& value, std::vector<T>& field) {
    for (Value& element : value.AsList()) {
        Read(element, field.emplace_back());
    }
}

template <Record T>
void ReadFields(std::span<Value> values, T& record) {
    // The count must match exactly, which also keeps the iterator below within the list. A record
    // without fields, such as LeaveRoom, needs an empty list and never uses the iterator.
    Require(values.size() == std::tuple_size_v<decltype(record.Fields())>);
    [[maybe_unused]] auto next = values.begin();
    std::apply([&](auto&... fields) { (Read(*next++, fields), ...); }, record.Fields());
}

template <Record T>
void Read(Value& value, T& record) {
    ReadFields(value.AsList(), record);
}

// Tries the alternatives of Message::Body one by one at compile-time indices until one equals the
// number. A negative number converts to a huge unsigned one in the comparison, matches none and
// ends at the throw.
template <std::size_t Index = 0>
Message::Body ReadBody(int number, std::span<Value> fields) {
    if constexpr (Index == std::variant_size_v<Message::Body>) {
        throw ValueError("unknown message");
    } else {
        if (number != Index) return ReadBody<Index + 1>(number, fields);
        std::variant_alternative_t<Index, Message::Body> body;
        ReadFields(fields, body);
        return body;
    }
}

// How many bytes a MessagePack integer takes, by its first byte; 0 for what is no integer.
std::size_t IntegerBytes(unsigned char first) {
    if (first <= 0x7F || first >= 0xE0) return 1;
    switch (first) {
        case 0xCC:
        case 0xD0: return 2;
        case 0xCD:
        case 0xD1: return 3;
        case 0xCE:
        case 0xD2: return 5;
        case 0xCF:
        case 0xD3: return 9;
        default: return 0;
    }
}

bool IsArray(unsigned char first) {
    return (first & 0xF0) == 0x90 || first == 0xDC || first == 0xDD;
}

// The stream interface of the packer.
struct Appender {
    void write(const char* bytes, std::size_t size) { text.append(bytes, size); }
    std::string& text;
};

}  // namespace

// Copies the two leading bytes, packs the new sender, and appends the rest unchanged from the time
// onwards. `bytes` must not view `stamped`, which is overwritten before the tail is read.
bool RestampState(std::string_view bytes, int sender, std::string& stamped) {
    // A list of four: the number of State, its sender, the time as a double, and the views.
    constexpr unsigned char kListOfFour = 0x94;
    constexpr unsigned char kDouble = 0xCB;
    // State is at index 22, and MessagePack writes integers up to 127 as a single byte, so one
    // comparison recognises it.
    constexpr auto kStateNumber = static_cast<unsigned char>(Message::Body(State{}).index());
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 3 || at(0) != kListOfFour || at(1) != kStateNumber) return false;
    const std::size_t senderEnd = 2 + IntegerBytes(at(2));
    // With a one-byte sender, senderEnd is 3, the double's mark is at 3, its 8 bytes are at 4 to
    // 11, and the views start at 3 + 1 + 8 = 12.
    const std::size_t viewsAt = senderEnd + 1 + sizeof(double);
    // senderEnd stays 2 when the sender is no integer. The length test comes before the reads at
    // senderEnd and viewsAt, which it keeps in bounds.
    if (senderEnd == 2 || viewsAt >= bytes.size() || at(senderEnd) != kDouble || !IsArray(at(viewsAt))) return false;
    if (!IsWellFormed(bytes)) return false;
    stamped.assign(bytes.substr(0, 2));
    Appender appender{stamped};
    // The new sender may take more or fewer bytes than the old, so the message is rebuilt rather
    // than patched in place.
    msgpack::packer(appender).pack_int32(sender);
    stamped.append(bytes.substr(senderEnd));
    return true;
}

// Takes the message by value because ToValue moves the fields out of it.
std::string Encode(Message message) {
    ValueList list;
    list.emplace_back(static_cast<int>(message.body.index()));
    std::visit([&](auto& body) { AppendFields(body, list); }, message.body);
    return Pack(std::move(list));
}

std::optional<Message> Decode(std::string_view bytes) {
    std::optional<Value> value = Unpack(bytes);
    if (!value) return std::nullopt;
    try {
        ValueList& list = value->AsList();
        // front() and subspan(1) need at least one element.
        Require(!list.empty());
        return Message{ReadBody(list.front().AsInt(), std::span(list).subspan(1))};
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

}  // namespace vantorra::protocol
