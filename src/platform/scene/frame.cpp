/*
 * Runs the scene's part of a frame. Begin moves the clocks and adds scaled time to a backlog,
 * which RunPhysicsSteps uses up in fixed steps. RunCallbacks then serves the components, and End
 * destroys what is due.
 */
#include "platform/scene/frame.h"

#include "platform/scene/scene_loading.h"
#include "platform/scene/world.h"

namespace vantorra::frame {
namespace {

// After a stall the game slows down rather than jumps.
constexpr float kLongestFrame = 0.1F;

// Scaled time that the physics has not stepped through yet.
double physicsBacklog = 0;

}  // namespace

void OpenFirstScene(std::string_view name, bool withPersistent) {
    if (!scenes::Exists(name)) throw Error(fmt::format("there is no scene \"{}\"", name));
    if (withPersistent) scenes::OpenPersistent();
    scenes::OpenFirst(name);
}

void Begin(float realDelta) {
    Clock& clock = World::Get().clock;
    ++clock.frame;
    clock.realDelta = realDelta;
    clock.realNow += realDelta;
    // The cap comes before the scale: a stall of 0.5 s at scale 2 adds 0.5 to realNow, but 0.2 to
    // now and to the backlog.
    clock.delta = std::min(realDelta, kLongestFrame) * clock.scale;
    clock.now += clock.delta;
    physicsBacklog += clock.delta;
    scenes::AdvanceLoad();
    World::Get().RunStarts();
}

void RunPhysicsSteps(const std::function<void()>& simulate) {
    World& world = World::Get();
    // During the steps clock.delta reads as the step length, and the frame's own delta is put back
    // afterwards. A backlog of 2.5 steps runs two and leaves half a step for a later frame.
    const float frameDelta = std::exchange(world.clock.delta, time::kPhysicsStep);
    for (; physicsBacklog >= time::kPhysicsStep; physicsBacklog -= time::kPhysicsStep) {
        world.RunPhase(World::Phase::PhysicsStep);
        simulate();
        world.scheduler.ResumeRoutinesAt(Wait::Kind::PhysicsStep);
    }
    world.clock.delta = frameDelta;
}

void RunCallbacks() {
    World& world = World::Get();
    world.RunPhase(World::Phase::Frame);
    // A second round of starts, so that components added by the frame callbacks need not wait for
    // the next Begin.
    world.RunStarts();
    world.scheduler.RunDueCalls();
    world.scheduler.ResumeFrameRoutines();
    world.RunPhase(World::Phase::AfterFrame);
}

void RunGuiPass(void (*beforeEachComponent)()) {
    World::Get().RunPhase(World::Phase::Gui, beforeEachComponent);
}

void End() {
    World::Get().scheduler.ResumeRoutinesAt(Wait::Kind::FrameEnd);
    World::Get().DestroyDue();
    scenes::ReleaseStaleAssets();
}

void AnnounceFocus(bool hasFocus) {
    World::Get().AnnounceFocus(hasFocus);
}

void Shutdown() {
    World& world = World::Get();
    // Quit is announced first, while the objects still exist to hear it.
    world.AnnounceQuit();
    world.DestroyRoots(true);
    world.DestroyTemplates();
    world.DestroyDue();
    world.clock = {};
    physicsBacklog = 0;
    scenes::Forget();
}

}  // namespace vantorra::frame
