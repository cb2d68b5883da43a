/*
 * Finds components by type without testing each one. Add and Remove keep a shelf per exact type,
 * ordered by id, and MatchingShelves remembers for each test which shelves passed. First and All
 * walk only those and filter by activity.
 */
#include "platform/scene/component_index.h"

namespace vantorra {
namespace {

bool Counts(const Component& component, Among among) {
    return among == Among::Everything || component.Object().IsActive();
}

}  // namespace

void ComponentIndex::Add(Component& component) {
    const auto [shelf, isNew] = _shelves.try_emplace(&component.GetType());
    // The map's elements do not move when it grows, so this pointer stays valid. Remove must
    // therefore leave an emptied shelf in place.
    if (isNew) _shelfOrder.push_back(&shelf->second);
    shelf->second.emplace_hint(shelf->second.end(), component.Id(), &component);
}

void ComponentIndex::Remove(const Component& component) {
    _shelves[&component.GetType()].erase(component.Id());
}

const std::vector<const ComponentIndex::Shelf*>& ComponentIndex::MatchingShelves(ComponentTest isOfType) {
    Search& search = _searches[isOfType];
    while (search.shelvesSeen < _shelfOrder.size()) {
        search.undecided.push_back(_shelfOrder[search.shelvesSeen++]);
    }
    // The predicate also sorts: a shelf with a component is decided for good and leaves the list,
    // matching or not.
    std::erase_if(search.undecided, [&](const Shelf* shelf) {
        if (shelf->empty()) return false;
        if (isOfType(*shelf->begin()->second)) search.matching.push_back(shelf);
        return true;
    });
    return search.matching;
}

Component* ComponentIndex::First(ComponentTest isOfType, Among among) {
    Component* first = nullptr;
    for (const Shelf* shelf : MatchingShelves(isOfType)) {
        const auto found = std::find_if(shelf->begin(), shelf->end(),
                                        [among](const auto& entry) { return Counts(*entry.second, among); });
        // Each shelf offers its lowest id that counts: {3, 9} with 3 on an inactive object offers
        // 9, {5} offers 5, and 5 wins.
        if (found != shelf->end() && (first == nullptr || found->first < first->Id())) first = found->second;
    }
    return first;
}

std::vector<Component*> ComponentIndex::All(ComponentTest isOfType, Among among) {
    std::vector<Component*> all;
    for (const Shelf* shelf : MatchingShelves(isOfType)) {
        for (const auto& [id, component] : *shelf) {
            if (Counts(*component, among)) all.push_back(component);
        }
    }
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->Id() < b->Id(); });
    return all;
}

}  // namespace vantorra
