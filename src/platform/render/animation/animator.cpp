/*
 * Plays clips on scene objects, either as states picked by flags and triggers or singly by name.
 * An Animator keeps one machine for each pair of layer and group, each with its own playhead, so
 * that states within a pair replace one another while pairs run side by side. Every frame first
 * chooses a state for each machine, then discards the triggers, then advances the playheads.
 * ClipPlayer has a single playhead and no choosing.
 */
#include "platform/render/animation/animator.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Animator);
REGISTER_COMPONENT(ClipPlayer);

void Animator::Describe(Type<Animator>& type) {
    // After the game's components, so that a trigger shows in the frame in which it is fired.
    type.Order(100);
    DESCRIBE_FIELDS(states, speed, usesRealTime);
    DESCRIBE_OPERATIONS(Trigger, Play);
    type.Property("CurrentState", [](const Animator& animator) { return animator.CurrentState(); });
}

void Animator::SetFlag(std::string_view flag, bool isOn) {
    if (isOn) {
        _flags.emplace(flag);
    } else if (const auto found = _flags.find(flag); found != _flags.end()) {
        _flags.erase(found);
    }
}

void Animator::Trigger(std::string_view trigger) {
    // States without a trigger hold an empty name, so an empty entry would match all of them in
    // ChooseState.
    if (!trigger.empty()) _triggers.emplace(trigger);
}

void Animator::Play(std::string_view state) {
    const Clip* clip = states.Find(state);
    if (!clip) return;
    Machine& machine = MachineOf(*clip);
    // Recording what the flags want now keeps the next frame from seeing a change and replacing
    // the state just played.
    machine.wanted = WantedByFlags(machine);
    machine.playhead.Start(*clip, Object(), false);
    machine.playhead.Advance(0, LayerWeight(clip->layer));
}

void Animator::SetLayerWeight(int layer, float weight) {
    _weights[layer] = math::Clamp01(weight);
}

float Animator::LayerWeight(int layer) const {
    const auto found = _weights.find(layer);
    // Until a weight is set, layer 0 counts fully and the others not at all. Setting layer 1 to
    // 1.5 stores 1.
    return found != _weights.end() ? found->second : (layer == 0 ? 1 : 0);
}

std::string Animator::CurrentState(int layer) const {
    const auto found = _machines.find({layer, 0});
    const Clip* state = found != _machines.end() ? found->second.playhead.Current() : nullptr;
    return state ? state->name : "";
}

void Animator::OnEnable() {
    for (const std::shared_ptr<const Clip>& state : states.all) {
        MachineOf(*state);
    }
    Restart();
}

// An object that appears shows at once what its flags say, without playing the way there.
void Animator::Restart() {
    for (auto& [key, machine] : _machines) {
        machine.wanted = WantedByFlags(machine);
        // A state wanted only through its `unless` is recorded but not started; the first state
        // is. As the wish then stays the same, the next frame does not switch to it either.
        const bool followsFlag = machine.wanted && !machine.wanted->when.empty();
        machine.playhead.Start(followsFlag ? *machine.wanted : *machine.states.front(), Object(), false);
    }
}

void Animator::OnFrame() {
    for (auto& [key, machine] : _machines) {
        ChooseState(machine);
    }
    // Cleared after all machines have chosen, so one trigger can start a state in several of them.
    // One that matched nothing is gone as well.
    _triggers.clear();
    Advance((usesRealTime ? time::RealDelta() : time::Delta()) * speed);
}

Animator::Machine& Animator::MachineOf(const Clip& state) {
    const auto [entry, isNew] = _machines.try_emplace({state.layer, state.group});
    if (!isNew) return entry->second;
    for (const std::shared_ptr<const Clip>& other : states.all) {
        // The pointers are borrowed from `states`, which must keep its clips while the machine
        // exists. The list holds at least the state asked for, so front() is valid, and its order
        // decides which flagged state wins.
        if (other->layer == state.layer && other->group == state.group) entry->second.states.push_back(other.get());
    }
    return entry->second;
}

bool Animator::FlagsAskFor(const Clip& state) const {
    // A state with neither condition is never asked for by flags; otherwise it would always win
    // over those after it.
    if (state.when.empty() && state.unless.empty()) return false;
    return (state.when.empty() || Flag(state.when)) && (state.unless.empty() || !Flag(state.unless));
}

const Clip* Animator::WantedByFlags(const Machine& machine) const {
    for (const Clip* state : machine.states) {
        if (FlagsAskFor(*state)) return state;
    }
    return nullptr;
}

void Animator::ChooseState(Machine& machine) {
    const Clip* chosen = nullptr;
    const Clip* current = machine.playhead.Current();
    if (current && machine.playhead.HasEnded() && !current->next.empty()) chosen = states.Find(current->next);

    // When no state answers to the flags any more, the first one returns.
    const Clip* wanted = WantedByFlags(machine);
    // Only a change of the wish counts, so a triggered state plays on while the flags stay the
    // same. This choice overrides a clip's `next`, and a trigger below overrides both.
    if (std::exchange(machine.wanted, wanted) != wanted) chosen = wanted ? wanted : machine.states.front();

    for (const Clip* state : machine.states) {
        // There is no early exit, so the last state with a fired trigger wins, whereas among
        // flagged states the first does.
        if (_triggers.contains(state->trigger)) chosen = state;
    }
    if (chosen) machine.playhead.Start(*chosen, Object(), true);
}

void Animator::Advance(float step) {
    for (auto& [key, machine] : _machines) {
        // Asked anew for each machine, so the remaining playheads stop within the same frame once
        // it turns false.
        if (IsLive()) machine.playhead.Advance(step, LayerWeight(key.first));
    }
}

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Order(100);
    DESCRIBE_FIELDS(clips, playOnEnable, speed);
    DESCRIBE_OPERATIONS(Play, PlayDefault, Stop);
    DESCRIBE_PROPERTIES(IsPlaying);
}

bool ClipPlayer::Play(std::string_view clip) {
    const Clip* found = clips.Find(clip);
    // An unknown name leaves the current clip playing and gives false.
    if (found) _playhead.Start(*found, Object(), true);
    return found != nullptr;
}

void ClipPlayer::PlayDefault() {
    if (!clips.all.empty()) Play(clips.all.front()->name);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) PlayDefault();
}

void ClipPlayer::OnFrame() {
    _playhead.Advance(time::Delta() * speed);
}

}  // namespace vantorra
