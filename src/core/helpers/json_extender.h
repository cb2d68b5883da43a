#pragma once

#include <map>

#include "platform/base/json.h"
#include "platform/scene/type.h"

namespace vantorra {

// Writes values and described records as JSON, and reads parsed JSON forgivingly: a value of the wrong kind is
// converted or reads as nothing, and a key finds its field whatever its letter case and underscores. A field answers to
// a second name through `type.Field("name", &T::member, "alias")`.
class JSONExtender {
public:
    using FieldMap = std::map<std::string, const FieldInfo*, std::less<>>;

    static std::string ToJSON(const Value& value, bool formating = false);
    // A record is written with its described properties first, then its fields.
    template <class T>
    requires(!std::convertible_to<T, Value> || std::is_enum_v<T>) static std::string
        ToJSON(const T& object, bool formating = false) {
        return ToJSON(Flatten(&object, ShapeOf<T>()), formating);
    }

    static std::string GetString(const ValueTable& table, std::string_view key);
    static ValueList GetArray(const ValueTable& table, std::string_view key);
    static ValueTable GetHashtable(const ValueTable& table, std::string_view key);
    static bool GetBool(const ValueTable& table, std::string_view key) { return GetBool(table.Get(key)); }
    static int GetInt(const ValueTable& table, std::string_view key) { return GetInt(table.Get(key)); }
    static float GetFloat(const ValueTable& table, std::string_view key) { return GetFloat(table.Get(key)); }

    static bool GetBool(const Value& value);
    static int GetInt(const Value& value);
    static float GetFloat(const Value& value);
    // For saves, where a wrong value must not pass as 0: rounds halves to even, and raises an error for a list, a
    // table, a text that is no integer and a number that does not fit.
    static int ToInt32(const Value& value);

    // A field that cannot be read is logged and left as it is.
    template <class T>
    static void LoadInto(const ValueTable& table, T& object) {
        LoadInto(table, &object, TypeOf<T>(), typeid(T));
    }
    // A record from a table; a text, number, truth value or enumeration member from a plain value.
    template <class T>
    static T GetObject(const Value& value) {
        T object{};
        ReadElement(value, &object, ShapeOf<T>(), typeid(T));
        return object;
    }
    template <class T>
    static T ToObject(const ValueTable& table) {
        return GetObject<T>(table);
    }
    // Elements that are not tables are skipped.
    template <class T>
    static List<T> ToList(const ValueList& list) {
        List<T> objects;
        for (const Value& element : list) {
            if (element.Is(Value::Kind::Table)) objects.Add(GetObject<T>(element));
        }
        return objects;
    }
    template <class T>
    static List<T> ToArray(const ValueList& list) {
        return ToList<T>(list);
    }

    // The type's fields by their names in lower case and without underscores.
    static const FieldMap& GetFields(const TypeInfo& type);

private:
    static Value Flatten(const void* value, const Shape& shape);
    // `outer` only names the type in the log.
    static void LoadInto(const ValueTable& table, void* object, const TypeInfo& type, const std::type_info& outer);
    static void ReadField(const ValueTable& table, const std::string& key, void* field, const Shape& shape,
                          const std::type_info& outer);
    static void ReadElement(const Value& value, void* element, const Shape& shape, const std::type_info& outer);
};

class JsonHelper {
public:
    // Reads a bare array of records. Raises ParseError for any other text.
    template <class T>
    static List<T> getJsonArray(std::string_view text) {
        return JSONExtender::ToList<T>(ParseArray(text));
    }

private:
    static ValueList ParseArray(std::string_view text);
};

}  // namespace vantorra
