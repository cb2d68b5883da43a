#pragma once

#include <string_view>

// The frame loop's side of scene loads; the game's side is in scene.h.
namespace vantorra::scenes {

void OpenPersistent();
void OpenFirst(std::string_view name);
// Moves an asynchronous load on, and replaces the scene when a load is due.
void AdvanceLoad();
// Once the scene before a load has been destroyed, lets go of the assets that only older scenes used.
void ReleaseStaleAssets();
void Forget();

}  // namespace vantorra::scenes
