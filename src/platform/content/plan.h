#pragma once

#include <string>
#include <vector>

#include "platform/content/node.h"

namespace vantorra {
class TypeInfo;

namespace content {

// An object definition with its templates, parameters and overrides worked in: all that is left is to build it.
struct Plan {
    struct Part {
        std::string key;
        const TypeInfo* type = nullptr;
        Node fields;
    };

    std::string key;
    // The plain keys: name, tag, layer, active, position, rotation, scale, order and unpack.
    Node settings;
    std::vector<Part> components;
    std::vector<Plan> children;

    void LayOver(const Node& definition);
    void LayChildrenOver(const Node& definitions);
    void LayTemplateOver(const Node& definition, const Node& given);
};

}  // namespace content
}  // namespace vantorra
