#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/scene/argument.h"

namespace vantorra {
class Component;
class TypeInfo;
namespace content {
class Node;
}

// How to reach into a value of some C++ type without knowing that type. There is one for every type that a described
// field has; the loader, the copier, the JSON readers and the inspector all work from it.
struct Shape {
    enum class Kind {
        Bool,
        Int,
        Long,
        Float,
        Double,
        Text,
        Vector2,
        Vector3,
        Vector4,
        Rotation,
        Color,
        Rect,
        Enum,
        Dynamic,    // a Value
        Table,      // a ValueTable
        Reference,  // a Ref
        Sequence,   // a List, vector or array
        Map,        // a std::map with text keys
        Record,     // a struct with a Describe
        Bindings,   // an Action
        Custom,     // anything with a FromContent
    };

    Kind kind;
    void (*assign)(void* to, const void* from) = nullptr;

    EnumMembers (*members)() = nullptr;

    Ref<Referable> (*getReference)(const void* value) = nullptr;
    // False, with the handle emptied, when the target is of another type.
    bool (*setReference)(void* value, Ref<Referable> target) = nullptr;
    bool (*accepts)(Referable& target) = nullptr;

    // Sequences and maps.
    const Shape& (*element)() = nullptr;
    std::size_t (*count)(const void* value) = nullptr;
    // Starts afresh with that many default elements. An array keeps its length, and a map is emptied.
    void (*reset)(void* value, std::size_t count) = nullptr;
    void* (*at)(void* value, std::size_t index) = nullptr;
    std::string_view (*keyAt)(const void* value, std::size_t index) = nullptr;
    void* (*insert)(void* value, const std::string& key) = nullptr;

    const TypeInfo& (*record)() = nullptr;
    void (*load)(void* value, const content::Node& node) = nullptr;
};

struct FieldInfo {
    std::string_view name;
    // A second name that the JSON readers accept.
    std::string_view alias;
    std::ptrdiff_t offset = 0;
    const Shape* shape = nullptr;

    void* In(void* object) const { return static_cast<std::byte*>(object) + offset; }
    const void* In(const void* object) const { return static_cast<const std::byte*>(object) + offset; }
};

struct OperationInfo {
    std::string_view name;
    // Only these may be called by a peer.
    bool isRemote = false;
    int parameterCount = 0;
    // Of the first parameter, when content can write one.
    const Shape* parameter = nullptr;
    // Spare arguments are ignored; missing ones, and ones of the wrong kind, raise ValueError.
    std::function<void(Component&, std::span<const Argument>)> call;
    // The pointer to the member function, as the description gave it; empty for a free function.
    std::any member;
};

struct PropertyInfo {
    std::string_view name;
    std::function<Value(void* object)> read;
};

// What data may reach of a component or record type, by name. It includes what its bases describe.
class TypeInfo {
public:
    // The name in content. Empty for records and for bases that cannot be made.
    std::string_view name;
    Component* (*create)() = nullptr;
    // Lower runs earlier within every phase of a frame.
    int order = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<PropertyInfo> properties;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    // The operation that describes that member function, by which code names an operation without spelling it.
    template <class Method>
    requires std::is_member_function_pointer_v<Method>
    const OperationInfo* FindOperation(Method method) const {
        for (const OperationInfo& operation : operations) {
            const Method* described = std::any_cast<Method>(&operation.member);
            if (described != nullptr && *described == method) return &operation;
        }
        return nullptr;
    }
    const PropertyInfo* FindProperty(std::string_view propertyName) const;

    void Inherit(const TypeInfo& base, std::ptrdiff_t baseOffset);

    static const TypeInfo* Find(std::string_view typeName);
    static const TypeInfo* Find(const std::type_info& type);
    static std::vector<const TypeInfo*> All();
    static bool Register(std::string_view typeName, const std::type_info& type, Component* (*create)(),
                         TypeInfo& (*describe)());
};

// A described value as plain data: records and maps become tables, enumerations their names, references their paths.
Value ToValue(const void* value, const Shape& shape);

}  // namespace vantorra
