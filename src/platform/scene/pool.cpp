/*
 * Reuses copies of an original instead of destroying them. Take prefers a spare and otherwise
 * makes a copy with a PoolTicket; Return switches the object off and shelves its ticket under the
 * original's id. The ticket's isTaken tells which side the object is on, and both functions keep
 * it in step.
 */
#include "platform/scene/type.h"
#include "platform/scene/world.h"

namespace vantorra {
namespace {

// Marks an object as the pool's. Being a component, it goes with the object and can hold its delayed return.
class PoolTicket : public Component {
public:
    int originalId = 0;
    bool isTaken = false;
};

REGISTER_COMPONENT(PoolTicket);

// The spare copies of each original, by its id.
std::unordered_map<int, List<Ref<PoolTicket>>> spares;

Ref<PoolTicket> TakeSpare(int originalId) {
    List<Ref<PoolTicket>>& shelf = spares[originalId];
    // A spare may have been destroyed while it lay here; its handle then reads as none and is
    // dropped.
    while (!shelf.empty()) {
        const Ref<PoolTicket> ticket = shelf.back();
        shelf.pop_back();
        if (ticket) return ticket;
    }
    return {};
}

}  // namespace

Ref<SceneObject> pool::Take(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    Ref<PoolTicket> ticket = TakeSpare(original->Id());
    if (ticket) {
        SceneObject& spare = ticket->Object();
        spare.SetParent(parent, Keep::LocalPose);
        // Beyond pose and scale nothing is reset, so other state left from the last use is up to
        // the components.
        spare.SetLocalScale(original->LocalScale());
        spare.SetPosition(position);
        spare.SetRotation(rotation);
    } else {
        const Ref<SceneObject> copy = Instantiate(original, position, rotation, parent);
        // If the original has a ticket itself, the copy already came with one, which is reused and
        // given the new id.
        ticket = copy->Get<PoolTicket>() ? copy->Get<PoolTicket>() : copy->Add<PoolTicket>();
        ticket->originalId = original->Id();
    }
    const Ref<SceneObject> object = ticket->Object();
    ticket->isTaken = true;
    object->SetActive(true);
    World::Get().AnnouncePoolMove(*object, true);
    return object;
}

void pool::Return(Ref<SceneObject> object, float delaySeconds) {
    const Ref<PoolTicket> ticket = object ? object->Get<PoolTicket>() : nullptr;
    if (!ticket) return Destroy(object, delaySeconds);
    // A second return does nothing, which keeps a ticket from being shelved twice.
    if (!ticket->isTaken) return;
    if (delaySeconds > 0) return ticket->CallLater(delaySeconds, [object] { Return(object); });

    ticket->isTaken = false;
    // Drops delayed returns still pending. Otherwise an object due back after 5 seconds, but
    // returned at 2 and taken again at 3, would be pulled from its new user at 5.
    ticket->CancelCalls();
    World::Get().AnnouncePoolMove(*object, false);
    object->SetActive(false);
    object->SetParent(nullptr);
    spares[ticket->originalId].Add(ticket);
}

bool pool::IsTaken(Ref<SceneObject> object) {
    const Ref<PoolTicket> ticket = object ? object->Get<PoolTicket>() : nullptr;
    return ticket && ticket->isTaken;
}

}  // namespace vantorra
