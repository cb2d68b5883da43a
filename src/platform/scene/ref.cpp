#include "platform/scene/ref.h"

#include <vector>

namespace vantorra {
namespace {

struct Slots {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

// Never destroyed: handles in statics are read until the process ends.
Slots& TheSlots() {
    static auto* slots = new Slots;
    return *slots;
}

}  // namespace

Referable::Referable() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        Lifetime::generations = slots.generations.data();
    }
    _lifetime = {slots.free.back(), slots.generations[slots.free.back()]};
    slots.free.pop_back();
}

Referable::~Referable() {
    Retire();
}

void Referable::Retire() {
    if (!_lifetime.IsAlive()) return;
    Slots& slots = TheSlots();
    // A slot whose count has run round is never used again.
    if (++slots.generations[_lifetime.slot] != 0) slots.free.push_back(_lifetime.slot);
}

}  // namespace vantorra
