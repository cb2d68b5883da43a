#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/relay/client.h"
#include "platform/scene/component.h"
#include "platform/scene/type.h"

namespace vantorra::relay {

enum class To { All, Others, Master };

// Who sent a remote call, a state packet or an instantiation, as the server saw it. A handler that wants to know takes
// `const relay::CallInfo& info = {}` as its last parameter; the default then stands for a direct call.
struct CallInfo {
    PlayerRef sender;
    // For a state packet, the network time at which it was written.
    double time = 0;

    bool IsDirect() const { return !sender; }
    // These two pass a direct call.
    bool IsFromMaster() const { return IsDirect() || sender->IsMaster(); }
    bool IsFrom(const PlayerRef& player) const { return IsDirect() || sender == player; }
};

namespace calls {

template <class... Parameters>
struct SentOf {
    using Type = std::tuple<>;
};
template <class First, class... Rest>
struct SentOf<First, Rest...> {
    using Type = decltype(std::tuple_cat(std::declval<std::tuple<std::decay_t<First>>>(),
                                         std::declval<typename SentOf<Rest...>::Type>()));
};
template <class Last>
struct SentOf<Last> {
    using Type =
        std::conditional_t<std::same_as<std::decay_t<Last>, CallInfo>, std::tuple<>, std::tuple<std::decay_t<Last>>>;
};
// The parameters of a remote call that travel, as values: all but a trailing CallInfo.
template <class... Parameters>
using Sent = typename SentOf<Parameters...>::Type;

// Whether the argument converts to the parameter without narrowing, and the parameter to a Value.
template <class Parameter, class Argument>
concept Passes = std::constructible_from<Value, Parameter> && requires(Argument&& argument) {
    std::type_identity_t<Parameter[]>{std::forward<Argument>(argument)};
};

template <class Sent, class... Arguments>
struct Takes : std::false_type {};
template <class... Sent, class... Arguments>
requires(sizeof...(Sent) == sizeof...(Arguments)) struct Takes<std::tuple<Sent...>, Arguments...>
    : std::bool_constant<(Passes<Sent, Arguments> && ...)> {
};
// Whether the arguments fit the parameters that travel, one for one.
template <class Sent, class... Arguments>
concept Fit = Takes<Sent, Arguments...>::value;

[[noreturn]] void RaiseNotRemote(const TypeInfo& type);

// Raises an error when the member function is not described as a remote call of its class.
template <class Method>
std::string_view NameOf(const TypeInfo& type, Method method) {
    const OperationInfo* operation = type.FindOperation(method);
    if (operation == nullptr || !operation->isRemote) RaiseNotRemote(type);
    return operation->name;
}

}  // namespace calls

// Makes its object one and the same thing on every client of the room, under one id. Content names it `NetView`.
// A view that is placed in a scene, or copied without relay::Instantiate, takes its id from its place in the scene
// and belongs to the master.
class View : public Component {
public:
    // None when no such object lives here. An inactive one is found.
    static Ref<View> Find(int viewId);
    static List<Ref<View>> All();

    int ViewId() const;
    // The actor who simulates the object: its creator, or the present master for bots and scene-placed views.
    int OwnerId() const;
    PlayerRef Owner() const;
    // Outside a room, what would be the master's is.
    bool IsMine() const;
    bool IsScenePlaced() const { return _creatorId == 0; }
    // What relay::Instantiate was given.
    const ValueList& Data() const { return _data; }

    // Calls a remote call, a member function that a component of this object lists in DESCRIBE_REMOTE_CALLS, under
    // the name that its description gives it: `view->Call(&VehicleAI::DamageVehicle_MP, relay::To::All, values)`. Every
    // parameter but a trailing CallInfo takes an argument, which must convert to it without narrowing. Calls are
    // reliable and keep their order. Where this client is among the targets, its own handler runs at once. A peer's
    // call whose arguments are missing or of the wrong kind is logged and ignored.
    template <class Owner, class Result, class... Parameters, class Target, class... Arguments>
    requires calls::Fit<calls::Sent<Parameters...>, Arguments...>
    void Call(Result (Owner::*method)(Parameters...), const Target& target, Arguments&&... arguments) {
        using Sent = calls::Sent<Parameters...>;
        ValueList list;
        [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
            (list.emplace_back(std::tuple_element_t<kIndex, Sent>(std::forward<Arguments>(arguments))), ...);
        }
        (std::index_sequence_for<Arguments...>());
        CallByName(calls::NameOf(TypeOf<Owner>(), method), target, std::move(list));
    }

    static void Describe(Type<View>& type);

private:
    friend class SceneObjects;

    void OnCreate() override;
    void OnDestroy() override;

    // What a peer receives is looked up by this name.
    void CallByName(std::string_view name, To target, ValueList arguments);
    void CallByName(std::string_view name, const PlayerRef& target, ValueList arguments);

    mutable int _viewId = 0;
    int _creatorId = 0;
    bool _wasCreatedHere = false;
    Tenure _tenure = Tenure::Room;
    ValueList _data;
    int _lastStateSender = 0;
    double _lastStateTime = 0;
};

// For components beside a View that take part in its state stream, ten times a second while they are enabled.
class Streamed {
public:
    virtual ~Streamed() = default;

    // Called on the owner.
    virtual void WriteState(ValueList& values) = 0;
    // Called everywhere else, only for the present owner's packets and never for a stale one. A ValueError or an
    // IndexError drops the packet, so read every value before applying any.
    virtual void ReadState(const List<Value>& values, const CallInfo& info) = 0;
};

// For components beside a View that want to hear, after the creation callbacks and before the start, that their object
// came from relay::Instantiate. It is called on every client.
class Spawnable {
public:
    virtual ~Spawnable() = default;

    virtual void OnSpawned(const CallInfo& info) = 0;
};

// Creates a template with a View at its root on every client of the room, late joiners included; here at once. The
// view has its id, owner and data before any callback runs. None outside a room and for an unknown template.
Ref<SceneObject> Instantiate(std::string_view templateName, Vec3 position, Quat rotation, ValueList data = {},
                             Tenure tenure = Tenure::Creator);
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, ValueList data = {},
                             Tenure tenure = Tenure::Creator);
// Destroys the object on every client. Only its owner and the master can; for anyone else nothing happens.
// Calling it again is harmless.
void Destroy(Ref<SceneObject> object);

// Dispatches what has arrived and ticks the state stream. The frame loop calls it.
void Pump();

}  // namespace vantorra::relay
