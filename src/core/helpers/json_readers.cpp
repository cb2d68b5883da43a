#include <cxxabi.h>

#include <memory>

#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"

namespace vantorra {
namespace {

using Kind = Shape::Kind;

std::string Normalised(std::string_view name) {
    return strings::LowerAscii(strings::Replace(name, "_", ""));
}

std::string ReadableName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

template <class T>
void Assign(void* target, T value) {
    *static_cast<T*>(target) = std::move(value);
}

int ParseMember(std::string_view text, EnumMembers members) {
    if (const std::optional<int> member = EnumValue(members, strings::Trim(text), true)) return *member;
    if (const std::optional<int> number = strings::TryParseInt(text)) return *number;
    throw ParseError(fmt::format("\"{}\" names no member of the enumeration", text));
}

// `text` is what a text or an enumeration takes the value to be. False for a shape that no plain value fills.
bool ReadPlain(const Value& value, std::string text, void* target, const Shape& shape) {
    switch (shape.kind) {
        case Kind::Text: Assign(target, std::move(text)); return true;
        case Kind::Bool: Assign(target, JSONExtender::GetBool(value)); return true;
        case Kind::Int: Assign(target, JSONExtender::GetInt(value)); return true;
        case Kind::Float: Assign(target, JSONExtender::GetFloat(value)); return true;
        case Kind::Enum: Assign(target, ParseMember(text, shape.members())); return true;
        default: return false;
    }
}

// Only texts and numbers are read as the elements of a map; all others keep their default.
void ReadMap(const Value& value, void* map, const Shape& shape) {
    shape.reset(map, 0);
    if (!value.Is(Value::Kind::Table)) return;
    const Shape& element = shape.element();
    const bool isRead = element.kind == Kind::Text || element.kind == Kind::Int || element.kind == Kind::Float;
    for (const auto& [key, entry] : value.AsTable()) {
        void* target = shape.insert(map, key);
        if (isRead) ReadPlain(entry, entry.ToText(), target, element);
    }
}

}  // namespace

std::string JSONExtender::GetString(const ValueTable& table, std::string_view key) {
    const Value& value = table.Get(key);
    const Value* id = value.Is(Value::Kind::Table) ? value.AsTable().Find("$id") : nullptr;
    return std::string(strings::Trim((id != nullptr ? *id : value).ToText()));
}

ValueList JSONExtender::GetArray(const ValueTable& table, std::string_view key) {
    const Value& value = table.Get(key);
    return value.Is(Value::Kind::List) ? value.AsList() : ValueList();
}

ValueTable JSONExtender::GetHashtable(const ValueTable& table, std::string_view key) {
    const Value& value = table.Get(key);
    return value.Is(Value::Kind::Table) ? value.AsTable() : ValueTable();
}

bool JSONExtender::GetBool(const Value& value) {
    const std::string text = strings::LowerAscii(strings::Trim(value.ToText()));
    return text == "1" || text == "true";
}

int JSONExtender::GetInt(const Value& value) {
    if (value.IsNumber() && !value.IsInteger()) return math::TruncateToInt(value.AsDouble());
    return strings::TryParseInt(value.ToText()).value_or(0);
}

float JSONExtender::GetFloat(const Value& value) {
    if (value.IsNumber()) return value.AsFloat();
    return strings::TryParseFloat(strings::Replace(value.ToText(), ",", ".")).value_or(0);
}

int JSONExtender::ToInt32(const Value& value) {
    if (value.IsNull()) return 0;
    if (value.Is(Value::Kind::Bool)) return value.AsBool() ? 1 : 0;
    if (value.Is(Value::Kind::Text)) return strings::ParseInt(value.AsText());

    const double rounded = std::nearbyint(value.AsDouble());
    const int converted = math::TruncateToInt(rounded);
    if (converted != rounded) throw ValueError(value.ToText() + " does not fit into 32 bits");
    return converted;
}

const JSONExtender::FieldMap& JSONExtender::GetFields(const TypeInfo& type) {
    static std::map<const TypeInfo*, FieldMap> typeFields;
    const auto [entry, isNew] = typeFields.try_emplace(&type);
    if (isNew) {
        for (const FieldInfo& field : type.fields) {
            entry->second[Normalised(field.name)] = &field;
            if (!field.alias.empty()) entry->second[Normalised(field.alias)] = &field;
        }
    }
    return entry->second;
}

void JSONExtender::LoadInto(const ValueTable& table, void* object, const TypeInfo& type, const std::type_info& outer) {
    const FieldMap& fields = GetFields(type);
    for (const auto& [key, value] : table) {
        if (const auto found = fields.find(Normalised(key)); found != fields.end()) {
            const FieldInfo& field = *found->second;
            try {
                ReadField(table, key, field.In(object), *field.shape, outer);
            } catch (const std::runtime_error& error) {
                log::Info(
                    fmt::format("Error processing field value {}:{}\r\n{}", field.name, value.ToText(), error.what()));
            }
        } else if (key == "params" && value.Is(Value::Kind::Table)) {
            LoadInto(value.AsTable(), object, type, outer);
        } else {
            log::Info(fmt::format(R"(Field "{}" not found in type "{}")", key, ReadableName(outer)));
        }
    }
}

void JSONExtender::ReadField(const ValueTable& table, const std::string& key, void* field, const Shape& shape,
                             const std::type_info& outer) {
    const Value& value = table.Get(key);
    if (ReadPlain(value, GetString(table, key), field, shape)) return;

    if (shape.kind == Kind::Map) {
        ReadMap(value, field, shape);
    } else if (shape.kind == Kind::Sequence) {
        if (!value.Is(Value::Kind::List)) throw ParseError("ArrayList expected!");
        const ValueList& items = value.AsList();
        shape.reset(field, items.size());
        for (std::size_t index = 0; index < std::min(items.size(), shape.count(field)); ++index) {
            ReadElement(items[index], shape.at(field, index), shape.element(), outer);
        }
    } else if (value.Is(Value::Kind::Table)) {
        ReadElement(value, field, shape, outer);
    } else {
        throw ParseError("Unknown type to read!");
    }
}

void JSONExtender::ReadElement(const Value& value, void* element, const Shape& shape, const std::type_info& outer) {
    if (value.IsNull()) return;
    if (!value.Is(Value::Kind::Table)) {
        ReadPlain(value, value.ToText(), element, shape);
    } else if (shape.kind == Kind::Record) {
        LoadInto(value.AsTable(), element, shape.record(), outer);
    } else if (shape.kind == Kind::Table) {
        Assign(element, value.AsTable());
    }
}

ValueList JsonHelper::ParseArray(std::string_view text) {
    Value parsed = json::Parse(text);
    if (!parsed.Is(Value::Kind::List)) throw ParseError("a JSON array was expected");
    return std::move(parsed.AsList());
}

}  // namespace vantorra
