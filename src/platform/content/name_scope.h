#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/node.h"
#include "platform/scene/component.h"

namespace vantorra::content {

// Resolves the references of one scene or template to the nearest fitting object.
class NameScope {
public:
    using Fit = std::function<bool(Referable&)>;

    void Add(SceneObject& object);

    // The object itself if it fits, else its first component that does. Raises ContentError unless the reference is
    // optional or found.
    Ref<Referable> Resolve(const Node& reference, SceneObject& from, const Fit& fits) const;

private:
    struct Candidate {
        SceneObject* object = nullptr;
        // Set when the name is a component type's.
        Component* component = nullptr;
    };
    using Index = std::unordered_map<std::string, std::vector<Candidate>>;

    static Referable* Nearest(const Index& index, const std::string& path, const SceneObject& from, const Fit& fits,
                              const Node& reference);

    Index _byName;
    Index _byType;
};

}  // namespace vantorra::content
