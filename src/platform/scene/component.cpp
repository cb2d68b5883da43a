/*
 * Passes what a component asks for on to the World and its scheduler, handing over the component
 * itself so that each routine and timed call is tied to it.
 */
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace vantorra {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Before creation only the flag changes. Wake is called for a created component alone, whether
    // it was switched on or off.
    if (_created) World::Get().Wake(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->IsActive() || !GetLifetime().IsAlive()) {
        log::Error(fmt::format("{} cannot start a routine on the inactive \"{}\"", _type->name, _object->Path()));
        return {};
    }
    _mayHaveRoutines = true;
    return World::Get().scheduler.Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    World::Get().scheduler.StopRoutinesOf(*this);
}

void Component::CallLater(float seconds, std::function<void()> call, std::string name) {
    // A period of 0 makes this a single call; repeated calls go through the same Schedule.
    World::Get().scheduler.Schedule(*this, seconds, 0, std::move(call), std::move(name));
}

void Component::CallRepeatedly(float firstSeconds, float periodSeconds, std::function<void()> call, std::string name) {
    World::Get().scheduler.Schedule(*this, firstSeconds, periodSeconds, std::move(call), std::move(name));
}

void Component::CancelCalls() {
    CancelCalls({});
}
void Component::CancelCalls(std::string_view name) {
    World::Get().scheduler.Cancel(*this, name);
}
bool Component::HasPendingCall(std::string_view name) const {
    return World::Get().scheduler.IsPending(*this, name);
}

// An override must not call this base version, as that would drop its own component from the
// phase. The same holds for the three below.
void Component::OnPhysicsStep() {
    World::DropFromPhase(*this, World::Phase::PhysicsStep);
}
void Component::OnFrame() {
    World::DropFromPhase(*this, World::Phase::Frame);
}
void Component::OnAfterFrame() {
    World::DropFromPhase(*this, World::Phase::AfterFrame);
}
void Component::OnGui() {
    World::DropFromPhase(*this, World::Phase::Gui);
}

}  // namespace vantorra
