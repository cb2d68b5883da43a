#include "platform/relay/listener.h"

namespace vantorra::relay {
namespace {

// Never destroyed, since listeners may outlive every other static.
std::vector<Listener*>& Registry() {
    static auto* listeners = new std::vector<Listener*>();
    return *listeners;
}

}  // namespace

Listener::Listener() {
    Registry().push_back(this);
}

Listener::~Listener() {
    std::erase(Registry(), this);
}

const std::vector<Listener*>& Listener::All() {
    return Registry();
}

}  // namespace vantorra::relay
