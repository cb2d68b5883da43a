#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/content/node.h"
#include "platform/scene/ref.h"

namespace vantorra {
class SceneObject;

// The scenes, templates and tables that the game ships, by registered name. docs/components.md has the file format.
namespace content {

// None for an unknown name. A template is built when it is first asked for.
Ref<SceneObject> FindTemplate(std::string_view name);
// The templates whose names start with `prefix`, such as "SkillList/", in the order in which they are written.
List<Ref<SceneObject>> TemplatesIn(std::string_view prefix);
List<std::string> TemplateNames();
// Whether the template's own object has that component. It builds nothing, so the name may come from a peer.
bool TemplateHas(std::string_view name, std::string_view componentName);

// The file tables/NAME.yaml. Raises ContentError for an unknown name.
const Node& Table(std::string_view name);

// In build order.
const List<std::string>& SceneNames();

// These add to what the content folder holds: a bundle's content, or a test's.
void AddTemplates(const Node& templates);
void AddScene(const std::string& name, const Node& objects);

// Lets an object start from something other than a template, as `model: aircraft/wren` does. `source` is handed the
// key's value and answers with an object definition; the object's own keys are then laid over it.
void AddObjectSource(std::string key, std::function<Node(const Node&)> source);

}  // namespace content
}  // namespace vantorra
