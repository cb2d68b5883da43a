#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/content/node.h"

namespace vantorra {
class SceneObject;

// The loader's own side of the library.
namespace content {

// The roots of a scene, or the children of the template "Persistent", built but not yet woken.
std::vector<SceneObject*> BuildScene(std::string_view name);
std::vector<SceneObject*> BuildPersistent();

// Null for an unknown name. Asking marks the template as nested in something.
const Node* NestedTemplateDefinition(std::string_view name);
const std::function<Node(const Node&)>* FindObjectSource(std::string_view key);

// Runs one step of loading. Its error is logged as a fault, once for each text, and loading goes on with the next.
void TryStep(const Node& at, const std::function<void()>& step);
// True once such a step has failed.
bool IsBroken();

// Builds every scene, and every template that nothing nests, without running any callback. Faults go to the log.
void CheckAll();

}  // namespace content
}  // namespace vantorra
