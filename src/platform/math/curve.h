#pragma once

#include <vector>

namespace vantorra {
namespace content {
class Node;
}

// A designer's function of one number: straight lines between keys, level beyond the ends.
// In content it is a list of [time, value] pairs, or one number for a constant.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
    };

    std::vector<Key> keys;

    // 0 without keys.
    float Evaluate(float time) const;
    // The content loader reads it.
    static Curve FromContent(const content::Node& node);
};

}  // namespace vantorra
