/*
 * Carries one build from plan to filled components. MakeObject or MakeChildren comes first, as
 * often as needed, and then a single FillFields. The load methods write through untyped pointers,
 * guided by the type descriptions, and pass the owning component along for resolving references
 * and naming it in messages.
 */
#pragma once

#include <vector>

#include "platform/content/name_scope.h"
#include "platform/content/plan.h"
#include "platform/scene/event.h"
#include "platform/scene/type_info.h"

namespace vantorra::content {

// Turns plans into dormant objects. Fields are filled once all objects exist, so a reference may point anywhere.
class Builder {
public:
    explicit Builder(bool buildsTemplate) : _buildsTemplate(buildsTemplate) {}

    SceneObject& MakeObject(const Plan& plan, SceneObject* parent, int inheritedLayer);
    std::vector<SceneObject*> MakeChildren(const Plan& plan, SceneObject* parent, int inheritedLayer);
    void FillFields();

private:
    void LoadRecord(void* record, const TypeInfo& type, const Node& fields, Component& owner, bool isOwner);
    void LoadValue(void* value, const Shape& shape, const Node& node, Component& owner);
    void LoadSequence(void* value, const Shape& shape, const Node& node, Component& owner);
    void LoadBindings(BindingList& list, const Node& node, Component& owner);
    Argument LoadArgument(const Shape& shape, const Node& node, Component& owner);

    bool _buildsTemplate;
    NameScope _scope;
    // The components made so far, in order of creation, each with the fields it still has to load.
    std::vector<std::pair<Component*, Node>> _unfilled;
};

}  // namespace vantorra::content
