#include "protocol/messages.h"

#include <cmath>
#include <span>
#include <type_traits>

#include "protocol/wire.h"

namespace vantorra::protocol {
namespace {

template <class T>
concept Record = requires(T record) {
    record.Fields();
};

constexpr Refusal LastOf(Refusal) {
    return Refusal::TooManyTries;
}

constexpr Tenure LastOf(Tenure) {
    return Tenure::Room;
}

constexpr WriteFlag::Flag LastOf(WriteFlag::Flag) {
    return WriteFlag::Flag::Open;
}

template <class T>
Value ToValue(T& field);

template <Record T>
void AppendFields(T& record, ValueList& list) {
    std::apply([&](auto&... fields) { (list.push_back(ToValue(fields)), ...); }, record.Fields());
}

// Moves out of the field.
template <class T>
Value ToValue(T& field) {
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
    Require(values.size() == std::tuple_size_v<decltype(record.Fields())>);
    [[maybe_unused]] auto next = values.begin();
    std::apply([&](auto&... fields) { (Read(*next++, fields), ...); }, record.Fields());
}

template <Record T>
void Read(Value& value, T& record) {
    ReadFields(value.AsList(), record);
}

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

}  // namespace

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
        Require(!list.empty());
        return Message{ReadBody(list.front().AsInt(), std::span(list).subspan(1))};
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

}  // namespace vantorra::protocol
