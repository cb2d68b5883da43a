/*
 * Keeps a map from view id to view and uses it to turn messages into scene changes and scene
 * changes into messages. Local spawns enter through Instantiate and those of peers through
 * Receive; both meet in Create, which registers the view before the OnSpawned hooks run. Incoming
 * calls and states find their view by id, and a message for an id that is gone does nothing. Tick
 * drives the outgoing side, packing the states of this client's own views.
 */
#include "platform/relay/scene_objects.h"

#include "platform/content/library.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace vantorra::relay {
namespace {

using protocol::kViewIdsPerActor;

constexpr float kTickSeconds = 0.1F;
// Keeps a tick's packet within one datagram.
constexpr std::size_t kViewsPerPacket = 16;

// FNV-1a, which is the same on every machine.
std::uint32_t HashOf(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 16777619U;
    }
    return hash;
}

// Runs a handler of received data. Data of the wrong shape is the sender's fault, not one of this game.
void RunOnPeerData(const Component& component, std::string_view what, const std::function<void()>& handler) {
    // Only the two caught types become warnings; another exception passes on to RunCallback.
    RunCallback(component, [&] {
        try {
            handler();
        } catch (const ValueError& error) {
            log::Warning(fmt::format("Ignored a malformed {}: {}", what, error.what()));
        } catch (const IndexError& error) {
            log::Warning(fmt::format("Ignored a malformed {}: {}", what, error.what()));
        }
    });
}

// A copy, since a handler may add or destroy components.
List<Ref<Component>> ComponentsBeside(const View& view) {
    const std::vector<Component*>& components = view.Object().ComponentPointers();
    return {components.begin(), components.end()};
}

}  // namespace

SceneObjects& SceneObjects::Get() {
    // Never destroyed, since views may outlive every other static.
    static auto* objects = new SceneObjects();
    return *objects;
}

void SceneObjects::Register(const View& view) {
    if (view._viewId == 0) {
        // Scene ids run from 1 to kViewIdsPerActor - 1, below the block of actor 1, so they never
        // meet ids from NextOwnViewId. If kViewIdsPerActor were 1000, a hash of 2500 would give 1
        // + 2500 % 999 = 503.
        constexpr int kSceneIds = kViewIdsPerActor - 1;
        int id = 1 + static_cast<int>(HashOf(view.Object().Path()) % kSceneIds);
        for (int tries = 0; Find(id) && tries < kSceneIds; ++tries) {
            // Steps to the next id and wraps from the highest back to 1, never reaching 0, which
            // means no id.
            id = id % kSceneIds + 1;
        }
        view._viewId = id;
    }
    _views[view._viewId] = const_cast<View*>(&view);
}

void SceneObjects::Unregister(const View& view) {
    const auto found = _views.find(view._viewId);
    // A view whose id now belongs to another must not erase that one's entry. An entry whose view
    // is gone may be erased.
    if (found != _views.end() && (!found->second || found->second == &view)) _views.erase(found);
}

Ref<View> SceneObjects::Find(int viewId) const {
    const auto found = _views.find(viewId);
    return found == _views.end() ? nullptr : found->second;
}

// Returns a copy, so callers can register and remove views while they walk it.
List<Ref<View>> SceneObjects::All() const {
    List<Ref<View>> views;
    for (const auto& entry : _views) {
        if (entry.second) views.Add(entry.second);
    }
    return views;
}

int SceneObjects::NextOwnViewId() {
    const int first = Relay().LocalPlayer()->Id() * kViewIdsPerActor;
    for (int tries = 1; tries < kViewIdsPerActor; ++tries) {
        // Goes on from the last serial instead of from 1, which puts off the reuse of a freed id.
        // With 1000 ids per actor, actor 3 gets 3001 to 3999 and then 3001 again.
        _lastSerial = _lastSerial % (kViewIdsPerActor - 1) + 1;
        if (!Find(first + _lastSerial)) return first + _lastSerial;
    }
    throw Error("no view id is free");
}

Ref<SceneObject> SceneObjects::Instantiate(protocol::Spawn spawn) {
    if (!Relay().InRoom()) {
        log::Error(fmt::format("Cannot instantiate {} outside a room", spawn.templateName));
        return nullptr;
    }
    // Checked before sending, so that peers never hear of an object that has no template here.
    const Ref<SceneObject> original = content::FindTemplate(spawn.templateName);
    if (!original || !original->Get<View>()) {
        log::Fault(fmt::format("There is no template {} with a NetView", spawn.templateName));
        return nullptr;
    }
    if (spawn.tenure == Tenure::Room && !Relay().IsMaster()) throw Error("only the master creates the room's objects");

    spawn.sender = Relay().LocalPlayer()->Id();
    spawn.viewId = NextOwnViewId();
    // Sent first, so that whatever the new object's callbacks send finds it there.
    Relay().SendToRoom({spawn});
    return Create(spawn, Relay().LocalPlayer());
}

Ref<SceneObject> SceneObjects::Create(const protocol::Spawn& spawn, const PlayerRef& sender) {
    const Ref<SceneObject> object =
        InstantiatePrepared(content::FindTemplate(spawn.templateName), [&](SceneObject& copy) {
            copy.SetPosition(spawn.position);
            copy.SetRotation(glm::normalize(spawn.rotation));
            View& view = *copy.Get<View>();
            // The id must be set before Register, which would otherwise take the view for a
            // scene-placed one and derive an id from its path.
            view._viewId = spawn.viewId;
            view._creatorId = spawn.sender;
            view._wasCreatedHere = spawn.sender == Relay().LocalPlayer()->Id();
            view._tenure = spawn.tenure;
            view._data = spawn.data;
            Register(view);
        });
    if (!object) return nullptr;
    for (const Ref<Component>& component : ComponentsBeside(*object->Get<View>())) {
        const Ref<Spawnable> spawnable = component.As<Spawnable>();
        if (spawnable) RunOnPeerData(*component, "instantiation", [&] { spawnable->OnSpawned({sender}); });
    }
    return object;
}

void SceneObjects::Destroy(View& view) {
    // Does nothing for a view that is no longer registered, so a second call sends no second
    // despawn, or when this client is neither its owner nor the master.
    if (Find(view.ViewId()) != &view || (!view.IsMine() && !Relay().IsMaster())) return;
    Relay().SendToRoom({protocol::Despawn{.viewId = view.ViewId()}});
    Remove(view);
}

void SceneObjects::Remove(View& view) {
    // Unregistered first, so the id stops resolving before the object goes. The qualified name
    // below reaches the free function, which the member Destroy hides.
    Unregister(view);
    vantorra::Destroy(view.Object());
}

void SceneObjects::Invoke(View& view, std::string_view name, const ValueList& values, const CallInfo& info) {
    std::vector<Argument> arguments(values.begin(), values.end());
    // The call info is always the last argument, after the values that were sent.
    arguments.emplace_back(info);
    const bool isOwn = info.sender->IsLocal();

    bool handled = false;
    for (const Ref<Component>& component : ComponentsBeside(view)) {
        const OperationInfo* operation = component ? component->GetType().FindOperation(name) : nullptr;
        // A component may have been destroyed by an earlier handler. Operations not marked remote
        // are passed over, even when the name matches.
        if (!operation || !operation->isRemote) continue;
        handled = true;
        const auto call = [&] { operation->call(*component, arguments); };
        // Wrong arguments in this client's own call are an error of this game, so they are not
        // reduced to a warning about peer data.
        if (isOwn) {
            RunCallback(*component, call);
        } else {
            RunOnPeerData(*component, fmt::format("call of {}", name), call);
        }
    }
    // Past this point no handler has run, so the view still exists and its path can be read.
    if (handled) return;
    log::Write(isOwn ? log::Level::Fault : log::Level::Warning,
               fmt::format("{} has no remote call {}", view.Object().Path(), name));
}

void SceneObjects::Tick(float elapsedSeconds) {
    _sinceTick += elapsedSeconds;
    if (_sinceTick < kTickSeconds) return;
    // The remainder carries over: 0.07 + 0.05 seconds causes one tick and leaves 0.02. A long
    // frame of 0.35 also causes one tick, not three.
    _sinceTick = std::fmod(_sinceTick, kTickSeconds);
    if (Relay().InRoom() && !Relay().IsDispatchPaused()) SendStates();
}

void SceneObjects::SendStates() {
    const std::vector<PlayerRef> others = Relay().OtherPlayers();
    // Injected players receive nothing, so with only bots around the states are still gathered but
    // not sent.
    const bool isHeard = std::any_of(others.begin(), others.end(), [](const PlayerRef& p) { return !p->IsInjected(); });
    protocol::State state{.time = Relay().NetworkTime()};
    // Sends a packet and empties it for reuse with the same time stamp. 35 views go out as 16, 16
    // and 3.
    const auto flush = [&] {
        if (isHeard && !state.views.empty()) Relay().SendToRoom({state});
        state.views.clear();
    };

    for (const Ref<View>& view : All()) {
        if (!view || !view->IsLive() || !view->IsMine()) continue;
        // One list for each streaming component, in the object's order.
        ValueList lists;
        for (const Ref<Component>& component : ComponentsBeside(*view)) {
            const Ref<Streamed> streamed = component.As<Streamed>();
            if (!streamed) continue;
            ValueList values;
            if (component->IsEnabled()) RunCallback(*component, [&] { streamed->WriteState(values); });
            // A disabled component still adds its empty list, since the receiver matches lists to
            // components by position.
            lists.emplace_back(std::move(values));
        }
        // WriteState may have destroyed the view, so it is checked again.
        if (view && !lists.empty()) state.views.push_back({view->ViewId(), std::move(lists)});
        if (state.views.size() == kViewsPerPacket) flush();
    }
    flush();
}

void SceneObjects::Receive(const protocol::Spawn& spawn, const PlayerRef& sender) {
    // One sum tests every number: an infinity or NaN in either value makes it not finite.
    const bool isPlaced = std::isfinite(glm::length(spawn.position) + glm::length(spawn.rotation));
    if (!content::TemplateHas(spawn.templateName, "NetView") || !isPlaced || Find(spawn.viewId) || spawn.sender <= 0) {
        return log::Warning(fmt::format("Ignored an instantiation of {}", spawn.templateName));
    }
    Create(spawn, sender);
}

void SceneObjects::Receive(const protocol::Despawn& despawn, const PlayerRef&) {
    if (const Ref<View> view = Find(despawn.viewId)) Remove(*view);
}

void SceneObjects::Receive(const protocol::Call& call, const PlayerRef& sender) {
    // A call may cross its object's destruction on the way.
    if (const Ref<View> view = Find(call.viewId))
        Invoke(*view, call.name, call.arguments, {sender, Relay().NetworkTime()});
}

void SceneObjects::Receive(const protocol::State& state, const PlayerRef& sender) {
    for (const protocol::ViewState& packet : state.views) {
        const Ref<View> view = Find(packet.viewId);
        // Only the view's present owner may move its state.
        if (!view || view->OwnerId() != sender->Id()) continue;
        // Stamps of different owners are not compared: one that lied must not silence the next.
        if (view->_lastStateSender == sender->Id() && state.time < view->_lastStateTime) continue;
        view->_lastStateSender = sender->Id();
        view->_lastStateTime = state.time;

        auto next = packet.values.begin();
        for (const Ref<Component>& component : ComponentsBeside(*view)) {
            const Ref<Streamed> streamed = component.As<Streamed>();
            if (!streamed || next == packet.values.end()) continue;
            // Advances before the handler runs, so a malformed list does not shift those of the
            // components after it.
            const Value& values = *next++;
            RunOnPeerData(*component, "state packet", [&] {
                // An empty list leaves the component as it is.
                if (!values.AsList().empty()) streamed->ReadState(values.AsList(), {sender, state.time});
            });
        }
    }
}

void SceneObjects::RemoveObjectsOf(int actorId) {
    for (const Ref<View>& view : All()) {
        // Destroying one object may have taken a later view of this list with it. Objects with the
        // room's tenure stay.
        if (!view || view->_tenure != Tenure::Creator || view->_creatorId != actorId) continue;
        // At once, so that nothing of it runs another frame with an owner who is no longer listed.
        Unregister(*view);
        DestroyAtOnce(view->Object());
    }
}

}  // namespace vantorra::relay
