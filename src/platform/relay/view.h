#pragma once

#include <string_view>

#include "platform/relay/client.h"
#include "platform/scene/component.h"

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

    // Calls the operation of that name that a component of this object lists in DESCRIBE_REMOTE_CALLS. Calls are
    // reliable and keep their order. Where this client is among the targets, its own handler runs at once. A peer's
    // call whose arguments are missing or of the wrong kind is logged and ignored.
    template <class Target, class... Arguments>
    void Call(std::string_view name, const Target& target, Arguments&&... arguments) {
        ValueList list;
        (list.emplace_back(std::forward<Arguments>(arguments)), ...);
        CallWith(name, target, std::move(list));
    }
    void CallWith(std::string_view name, To target, ValueList arguments);
    void CallWith(std::string_view name, const PlayerRef& target, ValueList arguments);

    static void Describe(Type<View>& type);

private:
    friend class SceneObjects;

    void OnCreate() override;
    void OnDestroy() override;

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
