/*
 * Keeps the registry of component classes and does the work on descriptions that needs no
 * templates. Register files each class under its name and its C++ type; a later Find calls the
 * class's describe function and completes the result. Inherit puts base entries ahead of a class's
 * own, and the lookups by name depend on that order. ToValue follows shapes down through nested
 * values, and Binding::Call uses the same descriptions to run an operation chosen by name.
 */
#include <typeindex>

#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Types are described when first used, since registration runs before main().
struct Registration {
    // Only a view, so the text must outlive the registry; REGISTER_COMPONENT passes a literal.
    std::string_view name;
    Component* (*create)() = nullptr;
    TypeInfo& (*describe)() = nullptr;

    // TypeOf knows neither the name nor the factory, so they are written in here. A description
    // reached only through TypeOf has an empty name until its class is looked up.
    const TypeInfo* Described() const {
        TypeInfo& info = describe();
        info.name = name;
        info.create = create;
        return &info;
    }
};

struct Registry {
    std::map<std::string_view, Registration> byName;
    std::unordered_map<std::type_index, Registration> byType;
};

// Created on first use, because registrations in different source files run in no fixed order and
// any of them may come first.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// From the back, so that a derived class's member hides its base's.
template <class Member>
const Member* FindNamed(const std::vector<Member>& members, std::string_view name) {
    const auto found =
        std::find_if(members.rbegin(), members.rend(), [name](const Member& member) { return member.name == name; });
    // Points into the vector, so it is good only until that vector grows.
    return found == members.rend() ? nullptr : &*found;
}

template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// The value must begin with that many floats side by side, which is what the types sent here by
// ToValue have to keep to.
Value ListOfFloats(const void* value, std::size_t count) {
    const auto* numbers = static_cast<const float*>(value);
    return ValueList(numbers, numbers + count);
}

// A component is given as the path of its object, so the result does not tell which component was
// meant. Anything that is neither gives an empty Value.
Value PathOf(Ref<Referable> target) {
    if (const Ref<Component> component = target.As<Component>()) return component->Object().Path();
    if (const Ref<SceneObject> object = target.As<SceneObject>()) return object->Path();
    return {};
}

Value ElementsToValue(const void* value, const Shape& shape) {
    ValueList list;
    ValueTable table;
    for (std::size_t index = 0; index < shape.count(value); ++index) {
        // The cast is needed because at also serves writers and takes a mutable pointer; nothing
        // is changed here.
        Value element = ToValue(shape.at(const_cast<void*>(value), index), shape.element());
        if (shape.kind == Shape::Kind::Map) {
            table[shape.keyAt(value, index)] = std::move(element);
        } else {
            list.push_back(std::move(element));
        }
    }
    return shape.kind == Shape::Kind::Map ? Value(std::move(table)) : Value(std::move(list));
}

Value RecordToValue(const void* value, const TypeInfo& type) {
    ValueTable table;
    for (const FieldInfo& field : type.fields) {
        // Base fields come first, so a derived field of the same name replaces the base's entry,
        // the same winner that FindField picks.
        table[field.name] = ToValue(field.In(value), *field.shape);
    }
    return table;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindNamed(fields, fieldName);
}
const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    return FindNamed(operations, operationName);
}
const PropertyInfo* TypeInfo::FindProperty(std::string_view propertyName) const {
    return FindNamed(properties, propertyName);
}

void TypeInfo::Inherit(const TypeInfo& base, std::ptrdiff_t baseOffset) {
    order = base.order;
    // Copied without any shift, since these callables take a Component and do their own cast.
    operations.insert(operations.end(), base.operations.begin(), base.operations.end());
    for (FieldInfo field : base.fields) {
        // Offsets count from the start of the object. A field 8 bytes into a base that itself lies
        // 16 bytes into the class is stored as 24.
        field.offset += baseOffset;
        fields.push_back(field);
    }
    for (const PropertyInfo& property : base.properties) {
        // The base's reader expects a pointer to the base part, so it is wrapped in one that moves
        // the pointer there first.
        properties.push_back({property.name, [read = property.read, baseOffset](void* object) {
                                  return read(static_cast<std::byte*>(object) + baseOffset);
                              }});
    }
}

const TypeInfo* TypeInfo::Find(std::string_view typeName) {
    const auto found = TheRegistry().byName.find(typeName);
    return found == TheRegistry().byName.end() ? nullptr : found->second.Described();
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    const auto found = TheRegistry().byType.find(type);
    return found == TheRegistry().byType.end() ? nullptr : found->second.Described();
}

// Describes each registered class that has not been described yet, and returns them in order of
// name.
std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [typeName, registration] : TheRegistry().byName) {
        all.push_back(registration.Described());
    }
    return all;
}

bool TypeInfo::Register(std::string_view typeName, const std::type_info& type, Component* (*create)(),
                        TypeInfo& (*describe)()) {
    const Registration registration{typeName, create, describe};
    // The type is filed before the name is tested, so a class whose name is taken can still be
    // found by its type. The name stays with the class that came first.
    TheRegistry().byType.emplace(type, registration);
    const bool isNew = TheRegistry().byName.emplace(typeName, registration).second;
    if (!isNew) log::Fault(fmt::format("two components are registered as \"{}\"", typeName));
    return isNew;
}

Value ToValue(const void* value, const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Bool: return As<bool>(value);
        case Shape::Kind::Int: return As<int>(value);
        case Shape::Kind::Long: return As<std::int64_t>(value);
        case Shape::Kind::Float: return As<float>(value);
        case Shape::Kind::Double: return As<double>(value);
        case Shape::Kind::Text: return As<std::string>(value);
        case Shape::Kind::Vector2: return ListOfFloats(value, 2);
        case Shape::Kind::Vector3: return As<Vec3>(value);
        case Shape::Kind::Rotation: return As<Quat>(value);
        case Shape::Kind::Vector4:
        case Shape::Kind::Color:
        case Shape::Kind::Rect: return ListOfFloats(value, 4);
        case Shape::Kind::Enum:
            // The enum's own type is unknown here, so its bytes are read as an int, which works
            // only for enums of that size.
            return EnumName(shape.members(), std::bit_cast<int>(As<std::array<std::byte, sizeof(int)>>(value)));
        case Shape::Kind::Dynamic: return As<Value>(value);
        case Shape::Kind::Table: return As<ValueTable>(value);
        case Shape::Kind::Reference: return PathOf(shape.getReference(value));
        case Shape::Kind::Sequence:
        case Shape::Kind::Map: return ElementsToValue(value, shape);
        case Shape::Kind::Record: return RecordToValue(value, shape.record());
        // These two have no form as plain data and come out as an empty Value.
        case Shape::Kind::Bindings:
        case Shape::Kind::Custom: break;
    }
    return {};
}

const Argument& arguments::At(std::span<const Argument> given, std::size_t index) {
    // Only missing arguments are an error. An operation with two parameters that is given one
    // fails at index 1, while surplus ones are never asked for.
    if (index >= given.size()) throw ValueError("an argument is missing");
    return given[index];
}

void arguments::RaiseWrongKind() {
    throw ValueError("an argument is of the wrong kind");
}

void Binding::Call(const Argument& given) const {
    // An argument stored in the binding wins over the one that the caller passes.
    const Argument& passed = hasArgument ? argument : given;
    // For a scene object the operation name is not looked at: the call switches the object on or
    // off.
    if (const Ref<SceneObject> object = target.As<SceneObject>()) return object->SetActive(passed.value.AsBool());
    if (const Ref<Component> component = target.As<Component>()) {
        const OperationInfo* info = component->GetType().FindOperation(operation);
        // Exactly one argument is passed on, so a bound operation can have at most one parameter.
        RunCallback(*component, [&] { info->call(*component, {&passed, 1}); });
    }
}

}  // namespace vantorra
