#pragma once

#include <cstdint>

namespace vantorra {
namespace content {
class Node;
}

// A choice of the 32 layers, one bit each. It starts with all of them; in content it is a list of layer numbers.
struct LayerSet {
    static constexpr int kLayerCount = 32;

    uint32_t mask = ~uint32_t{0};

    bool Has(int layer) const { return layer >= 0 && layer < kLayerCount && (mask >> layer & 1U) != 0; }
    static LayerSet FromContent(const content::Node& node);
};

}  // namespace vantorra
