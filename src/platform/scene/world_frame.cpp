/*
 * Drives component callbacks: it starts components that have gone live, runs one phase of a frame
 * over the live ones in Turn order, and announces scene loads, focus, quitting and pool moves.
 * RunStarts queues a started component as a newcomer in each phase list, and RunPhase merges those
 * newcomers into its sorted list before walking it. A std::exception that leaves a callback is
 * logged at the call, so the components after it still get their turn.
 */
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace vantorra {
namespace {

void ReportError(const Component& component, const std::exception& error) {
    log::Fault(fmt::format("{} on \"{}\": {}", component.GetType().name, component.Object().Path(), error.what()));
}

// Gives each phase its own bit in _unusedPhases: the phase with value 2 yields 1 << 2 = 4.
std::uint8_t BitOf(World::Phase phase) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(phase));
}

}  // namespace

void RunCallback(const Component& component, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportError(component, error);
    }
}

void World::Call(Component& component, void (Component::*callback)()) {
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        ReportError(component, error);
    }
}

void World::RunStarts() {
    while (!_unstarted.empty()) {
        // The batch is moved out first because OnStart may wake further components, which append
        // to _unstarted. The outer loop then picks those up.
        std::vector<Turn> batch = std::exchange(_unstarted, {});
        std::sort(batch.begin(), batch.end());
        for (const Turn& turn : batch) {
            Component* component = turn.component.Get();
            // A component switched off before its start is dropped here; Wake queues it again when
            // it next goes live. The _started test catches one that was queued twice by being
            // switched off and on.
            if (component == nullptr || !component->_live || component->_dying || component->_started) continue;
            component->_started = true;
            for (PhaseList& phase : _phases) {
                phase.newcomers.push_back(turn);
            }
            Call(*component, &Component::OnStart);
        }
    }
}

void World::RunPhase(Phase phase, void (*beforeEachComponent)()) {
    static constexpr std::array kCallbacks{&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnAfterFrame,
                                           &Component::OnGui};
    RunStarts();
    auto& [turns, newcomers] = _phases.at(static_cast<std::size_t>(phase));
    if (!newcomers.empty()) {
        std::sort(newcomers.begin(), newcomers.end());
        const auto firstNew = turns.insert(turns.end(), newcomers.begin(), newcomers.end());
        // Both halves are already sorted, so merging restores the order without a full sort:
        // orders 1, 3 and a newcomer 2 become 1, 2, 3.
        std::inplace_merge(turns.begin(), firstNew, turns.end());
        newcomers.clear();
    }

    const auto callback = kCallbacks.at(static_cast<std::size_t>(phase));
    for (const Turn& turn : turns) {
        Component* component = turn.component.Get();
        // A switched-off component is skipped but keeps its entry, so it resumes here once it is
        // live again.
        if (component == nullptr || !component->_live) continue;
        if (beforeEachComponent != nullptr) beforeEachComponent();
        Call(*component, callback);
    }
    // Entries go after the walk, since erasing during it would invalidate the loop.
    std::erase_if(turns, [bit = BitOf(phase)](const Turn& turn) {
        return !turn.component || (turn.component->_unusedPhases & bit) != 0;
    });
}

void World::DropFromPhase(Component& component, Phase phase) {
    component._unusedPhases |= BitOf(phase);
}

void World::AnnounceSceneLoaded(const List<Ref<Component>>& survivors, int buildIndex) {
    for (const Ref<Component>& survivor : survivors) {
        if (survivor) RunCallback(*survivor, [&] { survivor->OnSceneLoaded(buildIndex); });
    }
}

void World::AnnounceFocus(bool hasFocus) {
    for (const Ref<Component>& component : FindAll<Component>()) {
        if (component) RunCallback(*component, [&] { component->OnFocusChanged(hasFocus); });
    }
}

void World::AnnounceQuit() {
    for (const Ref<Component>& component : FindAll<Component>()) {
        // An earlier callback in this loop may have destroyed the component, hence the test on
        // each Ref.
        if (component) Call(*component, &Component::OnQuit);
    }
}

void World::AnnouncePoolMove(SceneObject& root, bool taken) {
    for (const Ref<Component>& component : root.GetAllInChildren<Component>()) {
        if (component) Call(*component, taken ? &Component::OnTakenFromPool : &Component::OnReturnedToPool);
    }
}

}  // namespace vantorra
