#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene.h"

namespace vantorra {

// All components, shelved by their exact type, so that a search by type visits only those that can match.
class ComponentIndex {
public:
    void Add(Component& component);
    void Remove(const Component& component);

    Component* First(ComponentTest isOfType, Among among);
    std::vector<Component*> All(ComponentTest isOfType, Among among);

private:
    using Shelf = std::map<int, Component*>;

    // Whether a shelf matches is learnt from one of its components, so an empty one stays undecided.
    struct Search {
        std::size_t shelvesSeen = 0;
        std::vector<const Shelf*> undecided;
        std::vector<const Shelf*> matching;
    };

    const std::vector<const Shelf*>& MatchingShelves(ComponentTest isOfType);

    std::unordered_map<const TypeInfo*, Shelf> _shelves;
    std::vector<const Shelf*> _shelfOrder;
    std::unordered_map<ComponentTest, Search> _searches;
};

}  // namespace vantorra
