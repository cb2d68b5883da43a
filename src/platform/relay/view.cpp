/*
 * Joins views in the scene to the relay client and to SceneObjects, which registers, finds,
 * creates and destroys them. A remote call either runs on this client through SceneObjects::Invoke
 * or leaves as a message that names the view's id and the function. Who owns a view follows from
 * its tenure: its creator, or whoever is master at the time. Pump drives both sides once per call.
 */
#include "platform/relay/view.h"

#include "platform/content/library.h"
#include "platform/relay/scene_objects.h"
#include "platform/scene/type.h"

namespace vantorra::relay {
namespace {

using NetView = View;
REGISTER_COMPONENT(NetView);

// Before every component that asks a view for its id when it is created.
constexpr int kOrder = -1000;

void TellActiveComponents(const Client::Report& report) {
    // Gathered first: a listener may create and destroy others.
    List<Ref<Component>> audience;
    for (Listener* listener : Listener::All()) {
        auto* component = dynamic_cast<Component*>(listener);
        if (component && component->Id() != 0) audience.Add(component);
    }
    for (const Ref<Component>& component : audience) {
        // Tested again right before each call, because an earlier listener may have destroyed or
        // deactivated this one.
        if (!component || !component->Object().IsActive()) continue;
        RunCallback(*component, [&] { report(*component.As<Listener>()); });
    }
}

std::string RegisteredNameOf(const SceneObject& original) {
    for (const std::string& name : content::TemplateNames()) {
        // The ending only narrows the search; identity decides. For two templates registered as
        // a/Tank and b/Tank, the name returned is the one that leads to this very object.
        if (name.ends_with(original.Name()) && content::FindTemplate(name) == &original) return name;
    }
    return original.Name();
}

}  // namespace

void View::Describe(Type<View>& type) {
    type.Order(kOrder);
    DESCRIBE_PROPERTIES(ViewId, OwnerId, IsMine);
}

void View::OnCreate() {
    // A view that already has an id, as one from Instantiate does, keeps it.
    if (_viewId == 0) SceneObjects::Get().Register(*this);
}

void View::OnDestroy() {
    SceneObjects::Get().Unregister(*this);
}

Ref<View> View::Find(int viewId) {
    return SceneObjects::Get().Find(viewId);
}

List<Ref<View>> View::All() {
    return SceneObjects::Get().All();
}

int View::ViewId() const {
    // Another component may ask before OnCreate has run, so the view registers on demand; this is
    // why the id is mutable. A template itself keeps 0.
    if (_viewId == 0 && !Object().IsTemplate()) SceneObjects::Get().Register(*this);
    return _viewId;
}

int View::OwnerId() const {
    if (_tenure == Tenure::Creator) return _creatorId;
    const PlayerRef master = Relay().Master();
    return master ? master->Id() : 0;
}

PlayerRef View::Owner() const {
    return IsMine() ? Relay().LocalPlayer() : Relay().FindPlayer(OwnerId());
}

bool View::IsMine() const {
    // Decided by a flag rather than by comparing ids, since the local actor id returns to 0 when a
    // room is left.
    if (_tenure == Tenure::Creator) return _wasCreatedHere;
    return !Relay().InRoom() || Relay().IsMaster();
}

void View::CallByName(std::string_view name, To target, ValueList arguments) {
    if (target == To::Master && (Relay().IsMaster() || !Relay().InRoom())) {
        return CallByName(name, Relay().LocalPlayer(), std::move(arguments));
    }
    const int wireTarget = target == To::Master ? protocol::Call::kMaster : protocol::Call::kOthers;
    // The arguments are copied here because the local call below still needs them. Sending first
    // also puts this call ahead of any that the local handler makes.
    Relay().SendToRoom({protocol::Call{0, wireTarget, ViewId(), std::string(name), arguments}});
    if (target == To::All) CallByName(name, Relay().LocalPlayer(), std::move(arguments));
}

void View::CallByName(std::string_view name, const PlayerRef& target, ValueList arguments) {
    // An empty target raises the missing-reference error here. A call to oneself does not touch
    // the network.
    if (target->IsLocal()) return SceneObjects::Invoke(*this, name, arguments, {target, Relay().NetworkTime()});
    Relay().SendToRoom({protocol::Call{0, target->Id(), ViewId(), std::string(name), std::move(arguments)}});
}

void calls::RaiseNotRemote(const TypeInfo& type) {
    throw Error(fmt::format("a member function of {} that is called remotely is not among its remote calls",
                            type.name.empty() ? "a base class" : type.name));
}

Ref<SceneObject> Instantiate(std::string_view templateName, Vec3 position, Quat rotation, ValueList data,
                             Tenure tenure) {
    return SceneObjects::Get().Instantiate(
        {0, 0, std::string(templateName), position, rotation, std::move(data), tenure});
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, ValueList data, Tenure tenure) {
    return Instantiate(RegisteredNameOf(*original), position, rotation, std::move(data), tenure);
}

void Destroy(Ref<SceneObject> object) {
    // An empty reference is ignored, but an object that is given must carry a View.
    if (object) SceneObjects::Get().Destroy(*object->Get<View>());
}

void Pump() {
    // Arrivals are applied before the stream ticks, so the tick works with ownership and objects
    // as they now stand.
    Relay().Dispatch();
    SceneObjects::Get().Tick(time::RealDelta());
}

}  // namespace vantorra::relay

vantorra::relay::Client& vantorra::Relay() {
    // Built on the first call, which ties the client's callbacks to active components and its
    // object messages to SceneObjects.
    static relay::Client client(relay::TellActiveComponents, &relay::SceneObjects::Get());
    return client;
}
