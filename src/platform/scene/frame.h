#pragma once

#include <functional>
#include <string_view>

// The scene's share of a frame, in the order in which the frame loop calls it. Nothing else has a use for this header.
namespace vantorra::frame {

// Creates and starts the children of the template "Persistent" as kept roots, if `withPersistent`, and then the scene.
void OpenFirstScene(std::string_view name, bool withPersistent);

// Moves the clocks on and carries out a requested scene load.
void Begin(float realDelta);
// As many steps as are due, each made of the components' callbacks and then `simulate`.
void RunPhysicsSteps(const std::function<void()>& simulate);
// Frame callbacks, timed calls, routines and after-frame callbacks.
void RunCallbacks();
void RunGuiPass(void (*beforeEachComponent)() = nullptr);
// End-of-frame routines, then destruction.
void End();

void AnnounceFocus(bool hasFocus);
// Tells everything that the run ends, and destroys it. The scene model can then be used afresh.
void Shutdown();

}  // namespace vantorra::frame
