/*
 * Works out at compile time how code holding only a void pointer can read, write and walk a value
 * of type T. ShapeOf asks shapes::Of, which tests T against one category after another and takes
 * the first that fits, so the order of its branches decides for a type that fits several.
 * Containers and records point to their inner types through functions, not finished shapes, so a
 * nested type is looked up when somebody walks into it. The record branch leans on TypeOf, which
 * type.h defines.
 */
#pragma once

#include <array>
#include <iterator>
#include <map>

#include "platform/math/math.h"
#include "platform/scene/event.h"
#include "platform/scene/type_info.h"

namespace vantorra {
template <class T>
class Type;
template <class T>
TypeInfo& TypeOf();
template <class T>
const Shape& ShapeOf();

namespace shapes {

template <class T>
inline constexpr bool kIsReference = false;
template <class T>
inline constexpr bool kIsReference<Ref<T>> = true;

// A Describe inherited from a base takes the base's Type and does not fit here, so a derived class
// needs its own to count as a record.
template <class T>
concept Record = requires(Type<T>& type) {
    T::Describe(type);
};
template <class T>
concept Custom = requires(const content::Node& node) {
    T::FromContent(node);
};
// Only std::map with the default ordering and std::string keys passes. A type without a
// mapped_type makes the concept false, not the build fail.
template <class T>
concept TextMap = std::same_as<T, std::map<std::string, typename T::mapped_type>>;
// A string also has data() and size(), hence the exclusion. The elements must lie side by side in
// memory, because OfSequence reaches them by pointer arithmetic.
template <class T>
concept Sequence = !std::same_as<T, std::string> && requires(T items) {
    items.data();
    items.size();
};

// The match is exact, without conversions: int gives Kind::Int, but short gives nothing. Callers
// test whether the optional is filled, so Kind::Bool counts as found although it is the first
// enumerator.
template <class T>
constexpr std::optional<Shape::Kind> PlainKind() {
    using Kind = Shape::Kind;
    if (std::same_as<T, bool>) return Kind::Bool;
    if (std::same_as<T, int>) return Kind::Int;
    if (std::same_as<T, std::int64_t>) return Kind::Long;
    if (std::same_as<T, float>) return Kind::Float;
    if (std::same_as<T, double>) return Kind::Double;
    if (std::same_as<T, std::string>) return Kind::Text;
    if (std::same_as<T, Vec2>) return Kind::Vector2;
    if (std::same_as<T, Vec3>) return Kind::Vector3;
    if (std::same_as<T, Vec4>) return Kind::Vector4;
    if (std::same_as<T, Quat>) return Kind::Rotation;
    if (std::same_as<T, Color>) return Kind::Color;
    if (std::same_as<T, Rect>) return Kind::Rect;
    if (std::same_as<T, Value>) return Kind::Dynamic;
    if (std::same_as<T, ValueTable>) return Kind::Table;
    return std::nullopt;
}

// Both pointers must lead to living objects of exactly T, since this is copy assignment and not
// construction.
template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// The parameter exists only so that T can be deduced from Ref<T>; Of passes null and it is never
// read. The shape has no assign, so a reference is copied by way of getReference and setReference.
template <class T>
constexpr Shape OfReference(Ref<T>*) {
    // The dynamic_cast in accepts needs the whole class, and a forward declaration would otherwise
    // fail with a far less helpful message.
    static_assert(sizeof(T) > 0, "include the header of a class that a described Ref points at");
    return {
        .kind = Shape::Kind::Reference,
        .getReference = [](const void* value) -> Ref<Referable> { return *static_cast<const Ref<T>*>(value); },
        .setReference = [](void* value,
                           Ref<Referable> target) { return bool(*static_cast<Ref<T>*>(value) = target.As<T>()); },
        .accepts = [](Referable& target) { return dynamic_cast<T*>(&target) != nullptr; },
    };
}

template <class T>
constexpr Shape OfSequence() {
    return {
        .kind = Shape::Kind::Sequence,
        .element = ShapeOf<typename T::value_type>,
        .count = [](const void* value) { return static_cast<const T*>(value)->size(); },
        .reset =
            [](void* value, [[maybe_unused]] std::size_t count) {
                T& items = *static_cast<T*>(value);
                // Emptying first matters: resizing five elements to three would keep three old
                // ones, where callers expect defaults. A fixed array has no resize, so this line
                // alone resets its elements.
                items = T{};
                if constexpr (requires { items.resize(count); }) items.resize(count);
            },
        .at = [](void* value, std::size_t index) -> void* { return static_cast<T*>(value)->data() + index; },
    };
}

// An index is a position in key order and must be below count; reaching it takes that many steps
// from the beginning. Entries come in through insert, which returns the existing value when the
// key is already there. Its address survives later inserts, since map nodes do not move.
template <class T>
constexpr Shape OfMap() {
    return {
        .kind = Shape::Kind::Map,
        .element = ShapeOf<typename T::mapped_type>,
        .count = [](const void* value) { return static_cast<const T*>(value)->size(); },
        .reset = [](void* value, std::size_t) { static_cast<T*>(value)->clear(); },
        .at = [](void* value, std::size_t index) -> void* {
            return &std::next(static_cast<T*>(value)->begin(), static_cast<std::ptrdiff_t>(index))->second;
        },
        .keyAt = [](const void* value, std::size_t index) -> std::string_view {
            return std::next(static_cast<const T*>(value)->begin(), static_cast<std::ptrdiff_t>(index))->first;
        },
        .insert = [](void* value, const std::string& key) -> void* { return &(*static_cast<T*>(value))[key]; },
    };
}

// A type with both a FromContent and a Describe is loaded through the former, because Custom is
// tested before Record.
template <class T>
constexpr Shape Of() {
    if constexpr (PlainKind<T>()) {
        return {.kind = *PlainKind<T>(), .assign = Assign<T>};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>, "name the members with DESCRIBE_ENUM");
        return {.kind = Shape::Kind::Enum, .assign = Assign<T>, .members = [] { return MembersOf(T{}); }};
    } else if constexpr (kIsReference<T>) {
        return OfReference(static_cast<T*>(nullptr));
    } else if constexpr (std::derived_from<T, BindingList>) {
        return {.kind = Shape::Kind::Bindings};
    } else if constexpr (Custom<T>) {
        return {.kind = Shape::Kind::Custom, .assign = Assign<T>, .load = [](void* value, const content::Node& node) {
                    *static_cast<T*>(value) = T::FromContent(node);
                }};
    } else if constexpr (Record<T>) {
        // TypeOf is called only when the record is opened. A struct that holds a list of itself
        // can therefore be described without re-entering its own unfinished description.
        return {.kind = Shape::Kind::Record, .record = []() -> const TypeInfo& { return TypeOf<T>(); }};
    } else if constexpr (TextMap<T>) {
        return OfMap<T>();
    } else {
        static_assert(Sequence<T>, "this type cannot be described: see docs/components.md for those that can");
        return OfSequence<T>();
    }
}

}  // namespace shapes

template <class T>
const Shape& ShapeOf() {
    // There is one constant per type, and it lasts for the whole run, so FieldInfo can keep its
    // address.
    static constexpr Shape kShape = shapes::Of<T>();
    return kShape;
}

}  // namespace vantorra
