/*
 * Turns a class's Describe into a TypeInfo that can be used without knowing the class. The first
 * call of TypeOf hands Describe a Type, whose methods append to the TypeInfo: a field as an offset
 * and a shape, an operation or property as a callable that casts back to the class. Arguments
 * arrive as a span and are converted one by one by arguments::Read when the operation is called.
 * REGISTER_COMPONENT passes on the address of TypeOf without calling it, so describing waits until
 * somebody looks the class up.
 */
#pragma once

#include <bit>

#include "platform/scene/scene.h"
#include "platform/scene/shape_of.h"

namespace vantorra {
namespace arguments {

const Argument& At(std::span<const Argument> given, std::size_t index);
[[noreturn]] void RaiseWrongKind();

// P is a parameter type without its const and reference, so each branch compares plain types.
// Enumerations are cast from the number without a check against their named members.
template <class P>
P Read(const Argument& argument) {
    if constexpr (std::same_as<P, bool>)
        return argument.value.AsBool();
    else if constexpr (std::same_as<P, int> || std::is_enum_v<P>)
        return static_cast<P>(argument.value.AsInt());
    else if constexpr (std::same_as<P, std::int64_t>)
        return argument.value.AsLong();
    else if constexpr (std::floating_point<P>)
        return static_cast<P>(argument.value.AsDouble());
    else if constexpr (std::convertible_to<P, std::string_view>)
        return argument.value.AsText();
    else if constexpr (std::same_as<P, Vec3>)
        return argument.value.AsVector();
    else if constexpr (std::same_as<P, Quat>)
        return argument.value.AsRotation();
    else if constexpr (std::same_as<P, ValueList>)
        return argument.value.AsList();
    else if constexpr (std::same_as<P, ValueTable>)
        return argument.value.AsTable();
    else if constexpr (std::same_as<P, Value>)
        return argument.value;
    else if constexpr (shapes::kIsReference<P>) {
        P reference;
        // A target of another class leaves the reference empty, and the operation is still called
        // with it.
        ShapeOf<P>().setReference(&reference, argument.reference);
        return reference;
    } else {
        // Types with no branch of their own travel in a std::any, which matches only the exact
        // type: a short parameter is not satisfied by a stored int.
        const P* other = std::any_cast<P>(&argument.other);
        if (other == nullptr) RaiseWrongKind();
        return *other;
    }
}

// With no parameters First is void, which has no shape, so the result is null. A string_view
// borrows the shape of std::string, as views have none themselves.
template <class First = void, class...>
const Shape* FirstShape() {
    if constexpr (std::same_as<First, std::string_view>)
        return &ShapeOf<std::string>();
    else if constexpr (shapes::PlainKind<First>() || DescribedEnum<First> || shapes::kIsReference<First>)
        return &ShapeOf<First>();
    else
        return nullptr;
}

// An operation that is a routine is started.
template <class T, class Result, class... Parameters, class Method>
OperationInfo Describe(std::string_view name, Method method, bool isRemote) {
    // The component must really be a T, as the cast is unchecked. Starting from Component is also
    // what lets a derived class take over this callable unchanged.
    auto call = [method](Component& component, std::span<const Argument> given) {
        // The index sequence pairs each parameter with its position in the span. All are read
        // before the method is entered, so a missing or wrong argument raises an error with
        // nothing yet done.
        [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
            T& target = static_cast<T&>(component);
            if constexpr (std::same_as<Result, Routine>) {
                component.StartRoutine((target.*method)(Read<Parameters>(At(given, kIndex))...));
            } else {
                (target.*method)(Read<Parameters>(At(given, kIndex))...);
            }
        }
        (std::index_sequence_for<Parameters...>());
    };
    // The method pointer is kept with its full type, which FindOperation compares against when
    // code asks by member function.
    return {name, isRemote, sizeof...(Parameters), FirstShape<Parameters...>(), call, method};
}

}  // namespace arguments

// Fills a TypeInfo from a class's `static void Describe(Type<T>& type)`.
template <class T>
class Type {
public:
    using Class = T;

    explicit Type(TypeInfo& info) : _info(info) {}

    // Takes over what the base class describes. Comes first.
    template <class Parent>
    void Base() {
        // These bytes are never turned into a T; they only lend an address, so that converting to
        // Parent shows how far into T the base lies.
        alignas(T) static std::byte storage[sizeof(T)];
        const Parent* parent = reinterpret_cast<const T*>(storage);
        // Lookups search from the back, so inherited entries must be in the lists before the class
        // adds its own.
        _info.Inherit(TypeOf<Parent>(), reinterpret_cast<const std::byte*>(parent) - storage);
    }

    // Base overwrites the order with that of the parent, so a call made before it has no effect.
    void Order(int order) { _info.order = order; }

    // The pointer is converted to a member of T before it is measured. A member declared in a base
    // thus gets its offset from the start of T, not from the start of that base.
    template <class Member, class Owner>
    void Field(std::string_view name, Member Owner::*member, std::string_view alias = {}) {
        // On every ABI that we build for, a pointer to a data member is the member's offset.
        const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<Member T::*>(member));
        _info.fields.push_back({name, alias, offset, &ShapeOf<Member>()});
    }

    // Parameters are decayed, so a const std::string& is read as a std::string that lives until
    // the call returns.
    template <class Result, class Owner, class... Parameters>
    void Operation(std::string_view name, Result (Owner::*method)(Parameters...), bool isRemote = false) {
        _info.operations.push_back(arguments::Describe<T, Result, std::decay_t<Parameters>...>(name, method, isRemote));
    }
    // A pointer to a const method is a different type that the overload above cannot deduce.
    template <class Result, class Owner, class... Parameters>
    void Operation(std::string_view name, Result (Owner::*method)(Parameters...) const, bool isRemote = false) {
        _info.operations.push_back(arguments::Describe<T, Result, std::decay_t<Parameters>...>(name, method, isRemote));
    }
    // The component is ignored here. Such an operation is never remote, and it cannot be found by
    // pointer because no member is stored.
    template <class Result, class... Parameters>
    void Operation(std::string_view name, Result (*function)(Parameters...)) {
        auto call = [function](Component&, [[maybe_unused]] std::span<const Argument> given) {
            [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
                function(arguments::Read<std::decay_t<Parameters>>(arguments::At(given, kIndex))...);
            }
            (std::index_sequence_for<Parameters...>());
        };
        _info.operations.push_back(
            {name, false, sizeof...(Parameters), arguments::FirstShape<std::decay_t<Parameters>...>(), call});
    }

    // State that the inspector and the play-throughs may read, but that is neither loaded nor copied.
    template <class Getter>
    void Property(std::string_view name, Getter getter) {
        // The getter may be a method or a data member, as std::invoke takes both. Binding the
        // result to a const reference keeps a returned temporary alive until ToValue has read it.
        _info.properties.push_back({name, [getter](void* object) {
                                        const auto& value = std::invoke(getter, *static_cast<T*>(object));
                                        return ToValue(&value, ShapeOf<std::remove_cvref_t<decltype(value)>>());
                                    }});
    }

private:
    TypeInfo& _info;
};

// The result is not const because the registry later writes the name and the factory into it.
template <class T>
TypeInfo& TypeOf() {
    // Built once, on the first call. A Describe must not ask for TypeOf of its own class, since
    // re-entering the initialiser of a static is undefined.
    static TypeInfo info = [] {
        TypeInfo described;
        if constexpr (shapes::Record<T>) {
            Type<T> type(described);
            T::Describe(type);
        } else {
            // Without this check, a class that merely inherits a Describe would fail the Record
            // test and silently end up with an empty description.
            static_assert(
                !requires { &T::Describe; }, "a class whose base has a Describe needs one that names the base");
        }
        return described;
    }();
    return info;
}

}  // namespace vantorra

// Relies on the parameter of Describe being called type, and gets the class from its Class alias,
// so the lists need not repeat it.
#define VANTORRA_MEMBER(member) &std::remove_reference_t<decltype(type)>::Class::member
#define VANTORRA_FIELD(member) type.Field(#member, VANTORRA_MEMBER(member));
#define VANTORRA_OPERATION(member) type.Operation(#member, VANTORRA_MEMBER(member));
#define VANTORRA_REMOTE_CALL(member) type.Operation(#member, VANTORRA_MEMBER(member), true);
#define VANTORRA_PROPERTY(member) type.Property(#member, VANTORRA_MEMBER(member));

// Inside `Describe(Type<T>& type)`: each member under its own name.
#define DESCRIBE_FIELDS(...) VANTORRA_FOR_EACH(VANTORRA_FIELD, __VA_ARGS__) static_assert(true)
// The closing static_assert in these macros takes up the semicolon written after them.
#define DESCRIBE_OPERATIONS(...) VANTORRA_FOR_EACH(VANTORRA_OPERATION, __VA_ARGS__) static_assert(true)
#define DESCRIBE_REMOTE_CALLS(...) VANTORRA_FOR_EACH(VANTORRA_REMOTE_CALL, __VA_ARGS__) static_assert(true)
#define DESCRIBE_PROPERTIES(...) VANTORRA_FOR_EACH(VANTORRA_PROPERTY, __VA_ARGS__) static_assert(true)

// Two steps are needed so that __COUNTER__ becomes a number before it is pasted. Pasted directly,
// every registration in a source file would get the same name.
#define VANTORRA_JOIN_EXPANDED(left, right) left##right
#define VANTORRA_JOIN(left, right) VANTORRA_JOIN_EXPANDED(left, right)

// In the component's source file: makes the class known to content under the name written here.
#define REGISTER_COMPONENT(Class)                                                                                \
    [[maybe_unused]] static const bool VANTORRA_JOIN(kRegistered, __COUNTER__) = ::vantorra::TypeInfo::Register( \
        #Class, typeid(Class), []() -> ::vantorra::Component* { return new Class(); }, ::vantorra::TypeOf<Class>)
