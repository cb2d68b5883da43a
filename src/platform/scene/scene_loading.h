#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/list.h"

// The frame loop's side of scene loads; the game's side is in scene.h.
namespace vantorra {
class SceneObject;
}  // namespace vantorra

namespace vantorra::scenes {

// What makes the objects of a scene from its description, and keeps the assets that recent scenes used. The content
// loader, which stands on the scene, hands it over as the program starts.
struct Source {
    const List<std::string>& (*names)() = nullptr;
    // The roots, built but not yet woken.
    std::vector<SceneObject*> (*build)(std::string_view name) = nullptr;
    std::vector<SceneObject*> (*buildPersistent)() = nullptr;
    void (*beginAssets)(std::string_view name) = nullptr;
    void (*releaseStaleAssets)() = nullptr;
};
bool SetSource(const Source& source);

void OpenPersistent();
void OpenFirst(std::string_view name);
// Moves an asynchronous load on, and replaces the scene when a load is due.
void AdvanceLoad();
// Once the scene before a load has been destroyed, lets go of the assets that only older scenes used.
void ReleaseStaleAssets();
void Forget();

}  // namespace vantorra::scenes
