/*
 * Turns a content list of layer numbers into a bit mask.
 */
#include "platform/render/layer_set.h"

#include "platform/content/node.h"

namespace vantorra {

LayerSet LayerSet::FromContent(const content::Node& node) {
    if (!node.IsList()) node.Fail("expected a list of layer numbers");
    // A default LayerSet has every layer, so this one starts empty. The list [0, 3] gives 1 | 8 =
    // 9, and repeats change nothing.
    LayerSet layers{0};
    for (const content::Node& item : node.Items()) {
        const int layer = item.Int();
        if (layer < 0 || layer >= kLayerCount) item.Fail("a layer is a number from 0 to 31");
        layers.mask |= uint32_t{1} << layer;
    }
    return layers;
}

}  // namespace vantorra
