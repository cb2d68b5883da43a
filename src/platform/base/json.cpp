/*
 * Converts between JSON text and Value, with nlohmann's ordered_json as the step between. Reading
 * parses the text and then copies the tree with FromJson; writing builds a tree with ToJson and
 * dumps it. Both copies call themselves for nested lists and tables.
 */
#include "platform/base/json.h"

#include <nlohmann/json.hpp>

#include "platform/base/error.h"

namespace vantorra::json {
namespace {

using Json = nlohmann::ordered_json;

// Also bounds how deep FromJson can recurse.
constexpr int kMaxDepth = 64;

Value FromJson(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Has to come before the integer test, which is true for unsigned numbers too.
    // 9223372036854775808 is one more than a signed 64-bit integer holds, so it becomes a double.
    if (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>())) return json.get<double>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) {
        ValueList list;
        for (const Json& item : json) {
            list.push_back(FromJson(item));
        }
        return list;
    }
    if (!json.is_object()) return {};
    ValueTable table;
    for (const auto& member : json.items()) {
        table[member.key()] = FromJson(member.value());
    }
    return table;
}

Json ToJson(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return value.AsBool();
        case Value::Kind::Int:
        case Value::Kind::Long: return value.AsLong();
        case Value::Kind::Float:
        case Value::Kind::Double: return value.AsDouble();
        case Value::Kind::List: {
            // Starts as an array, because a default Json is null and an empty list would be
            // written as null instead of [].
            Json array = Json::array();
            for (const Value& item : value.AsList()) {
                array.push_back(ToJson(item));
            }
            return array;
        }
        case Value::Kind::Table: {
            Json object = Json::object();
            for (const auto& [key, member] : value.AsTable()) {
                object[key] = ToJson(member);
            }
            return object;
        }
        // Kinds without a JSON counterpart are written as text, so they come back as strings.
        default: return value.ToText();
    }
}

}  // namespace

std::optional<Value> TryParse(std::string_view text) {
    bool tooDeep = false;
    // Returning false only drops the value at hand, and the rest could still pass for a sound
    // document. The flag remembers the drop so that the whole text is refused.
    const auto keepShallow = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    // The false turns exceptions off: malformed text gives a discarded value.
    const Json json = Json::parse(text, keepShallow, false);
    if (tooDeep || json.is_discarded()) return std::nullopt;
    return FromJson(json);
}

Value Parse(std::string_view text) {
    std::optional<Value> value = TryParse(text);
    if (!value) throw ParseError("malformed JSON");
    return std::move(*value);
}

std::string Write(const Value& value) {
    // Bytes that aren't valid UTF-8 are replaced; the default handler would throw.
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantorra::json
