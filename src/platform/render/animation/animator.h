#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/animation/playhead.h"

namespace vantorra {

// Chooses among clips by flags and triggers. Each layer starts in its first state whenever the object is activated,
// and enters a state when its `trigger` fires, when its `when` flag comes on or its `unless` flag goes off, or as the
// `next` of one that has ended. Flags, triggers and states that the content does not use are accepted and ignored.
class Animator : public Component {
public:
    Clips states;
    float speed = 1;
    // Goes on while the game is paused.
    bool usesRealTime = false;

    void SetFlag(std::string_view flag, bool isOn);
    bool Flag(std::string_view flag) const { return _flags.contains(flag); }
    void Trigger(std::string_view trigger);
    // Jumps to a state at once, without blending.
    void Play(std::string_view state);
    // Layer 0 starts at 1 and all others at 0.
    void SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;
    std::string CurrentState(int layer = 0) const;

    static void Describe(Type<Animator>& type);

private:
    struct Machine {
        std::vector<const Clip*> states;
        Playhead playhead;
        // The last state that the flags asked for.
        const Clip* wanted = nullptr;
    };

    void OnEnable() override;
    void OnFrame() override;
    void Restart();
    Machine& MachineOf(const Clip& state);
    bool FlagsAskFor(const Clip& state) const;
    const Clip* WantedByFlags(const Machine& machine) const;
    void ChooseState(Machine& machine);
    void Advance(float step);

    // By layer and group.
    std::map<std::pair<int, int>, Machine> _machines;
    std::map<int, float> _weights;
    std::set<std::string, std::less<>> _flags;
    std::set<std::string, std::less<>> _triggers;
};

// Plays clips by name, one at a time.
class ClipPlayer : public Component {
public:
    Clips clips;
    bool playOnEnable = false;
    float speed = 1;

    // Starts that clip from its beginning. An unknown name plays nothing and answers false.
    bool Play(std::string_view clip);
    // The first clip.
    void PlayDefault();
    void Stop() { _playhead.Stop(); }
    bool IsPlaying() const { return _playhead.Current() != nullptr && !_playhead.HasEnded(); }
    bool IsPlayingClip(std::string_view clip) const { return IsPlaying() && _playhead.Current()->name == clip; }

    static void Describe(Type<ClipPlayer>& type);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnFrame() override;

    Playhead _playhead;
};

}  // namespace vantorra
