/*
 * Maps the names in the input table to keys, pad axes and mouse movement, and answers queries by
 * reading the current input state. The table is turned into bindings once, at the first query.
 * Nothing is cached per frame, so the answers follow what BeginFrame last set up.
 */
#include <functional>
#include <map>

#include "platform/base/error.h"
#include "platform/content/library.h"
#include "platform/input/feed.h"
#include "platform/input/input.h"

namespace vantorra::input {
namespace {

struct Source {
    std::function<float()> read;
    float factor = 1;
    // Keys and sticks together reach no further than 1, but the mouse has no end stop.
    bool isBounded = true;
};

struct Bindings {
    std::map<std::string, std::vector<Source>, std::less<>> axes;
    std::map<std::string, std::vector<Key>, std::less<>> actions;
};

Key ReadKey(std::string_view name, const content::Node& place) {
    const std::optional<Key> key = KeyFromName(name);
    if (!key) place.Fail("unknown key '" + std::string(name) + "'");
    return *key;
}

// The mouse names are tried first, then pad axes, and whatever remains has to be a key. The
// entry's number becomes the factor, so a key with -1 pushes its axis down.
Source ReadSource(const content::Node::Entry& entry) {
    const float factor = entry.value.Float();
    if (entry.key == "MouseX") return {[] { return MouseDelta().x; }, factor, false};
    if (entry.key == "MouseY") return {[] { return MouseDelta().y; }, factor, false};
    if (entry.key == "Wheel") return {MouseWheel, factor, false};
    if (const std::optional<PadAxis> axis = TryParseEnum<PadAxis>(entry.key)) {
        return {[axis] { return PadAxisValue(*axis); }, factor};
    }
    return {[key = ReadKey(entry.key, entry.value)] { return KeyHeld(key) ? 1.0F : 0.0F; }, factor};
}

Bindings ReadBindings() {
    const content::Node& table = content::Table("input");
    Bindings bindings;
    for (const content::Node::Entry& axis : table["axes"].Entries()) {
        for (const content::Node::Entry& source : axis.value.Entries()) {
            bindings.axes[axis.key].push_back(ReadSource(source));
        }
    }
    for (const content::Node::Entry& action : table["actions"].Entries()) {
        for (const content::Node& key : action.value.Items()) {
            bindings.actions[action.key].push_back(ReadKey(key.Text(), key));
        }
    }
    return bindings;
}

const Bindings& AllBindings() {
    // Read on first use, so the content tables have to be available by then. Later changes to the
    // table have no effect.
    static const Bindings bindings = ReadBindings();
    return bindings;
}

// An unknown name throws, so a misspelt axis or action does not pass for one at rest.
template <class Table>
const typename Table::mapped_type& Named(const Table& table, std::string_view name) {
    const auto found = table.find(name);
    if (found == table.end()) throw Error("unknown input '" + std::string(name) + "'");
    return found->second;
}

// Pressed is asked key by key: pressing a second key of an action counts as a press even while the
// first is held.
bool AnyKeyOf(std::string_view action, bool (*test)(Key)) {
    const std::vector<Key>& keys = Named(AllBindings().actions, action);
    return std::any_of(keys.begin(), keys.end(), test);
}

}  // namespace

float Axis(std::string_view name) {
    float bounded = 0;
    float unbounded = 0;
    for (const Source& source : Named(AllBindings().axes, name)) {
        (source.isBounded ? bounded : unbounded) += source.read() * source.factor;
    }
    // With a key giving 1, a stick 0.5 and the mouse 12 pixels at a factor of 0.05, the result is
    // clamp(1.5) + 0.6 = 1.6.
    return std::clamp(bounded, -1.0F, 1.0F) + unbounded;
}

const ActionMap* ActionMap::OfPlayer(int id) {
    static const ActionMap first;
    return id == 0 ? &first : nullptr;
}

float ActionMap::Axis(std::string_view name) const {
    return input::Axis(name);
}

bool ActionMap::Held(std::string_view action) const {
    return AnyKeyOf(action, KeyHeld);
}

bool ActionMap::Pressed(std::string_view action) const {
    return AnyKeyOf(action, KeyPressed);
}

bool ActionMap::Released(std::string_view action) const {
    return AnyKeyOf(action, KeyReleased);
}

}  // namespace vantorra::input
