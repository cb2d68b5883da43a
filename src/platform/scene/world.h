#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene/component_index.h"
#include "platform/scene/scheduler.h"

namespace vantorra {

// Owns every scene object and component, and makes their callbacks. The game reaches it only through scene.h.
class World {
public:
    enum class Phase { PhysicsStep, Frame, AfterFrame, Gui };

    static World& Get();

    Clock clock;
    Scheduler scheduler{clock};
    ComponentIndex components;

    // Building (world_life.cpp). A new object is dormant, whatever its own flag says, until it is woken.
    SceneObject& MakeObject(std::string name, SceneObject* parent, bool isTemplate);
    Component& MakeComponent(SceneObject& object, const TypeInfo& type);
    static void SetInitiallyActive(SceneObject& object, bool active) { object._activeSelf = active; }
    static void SetInitiallyEnabled(Component& component, bool enabled) { component._enabled = enabled; }
    // Brings these trees in line with their flags and parents, with the creation, enable and disable callbacks.
    void Wake(std::span<SceneObject* const> roots);
    void Wake(SceneObject& root);
    void Wake(Component& component);

    void DestroyLater(Ref<Referable> target, float delay);
    void DestroyNow(Ref<Referable> target);
    static void Keep(SceneObject& root) { root._keptAcrossScenes = true; }

    const std::map<int, SceneObject*>& Objects() const { return _objects; }

    // The frame (world_frame.cpp).
    void RunStarts();
    void RunPhase(Phase phase, void (*beforeEachComponent)() = nullptr);
    static void DropFromPhase(Component& component, Phase phase);
    void DestroyDue();

    void DestroyRoots(bool keptOnesToo);
    void DestroyTemplates();
    void AnnounceSceneLoaded(const List<Ref<Component>>& survivors, int buildIndex);
    void AnnounceFocus(bool hasFocus);
    void AnnounceQuit();
    void AnnouncePoolMove(SceneObject& root, bool taken);

private:
    static constexpr std::size_t kPhaseCount = 4;

    // Sorted by these two numbers, which outlive the component.
    struct Turn {
        int order = 0;
        int id = 0;
        Ref<Component> component;

        explicit Turn(Component& of);
        bool operator<(const Turn& other) const { return std::pair(order, id) < std::pair(other.order, other.id); }
    };

    struct PhaseList {
        std::vector<Turn> turns;
        std::vector<Turn> newcomers;
    };

    struct Doom {
        Ref<Referable> target;
        double due = 0;
    };

    static void RefreshActivity(SceneObject& object, std::vector<Turn>& changed);
    static void Call(Component& component, void (Component::*callback)());
    static void MarkDying(Referable& target);
    void FinishComponent(Component& component);
    void Bury(Component& component);
    void Bury(SceneObject& object);

    int _nextId = 1;
    std::map<int, SceneObject*> _objects;
    std::vector<Turn> _unstarted;
    std::array<PhaseList, kPhaseCount> _phases;
    std::vector<Doom> _doomed;
    // What has been destroyed keeps its memory until no callback can be running on it.
    std::vector<std::unique_ptr<Referable>> _graveyard;
};

}  // namespace vantorra
