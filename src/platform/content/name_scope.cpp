/*
 * Turns a reference written in content, such as "Panel/Icon" or "@Template:Part", into the object
 * or component nearest to the object that makes it. Add() has to take in an object before
 * Resolve() can find it by its name or by a component's type. Candidates are ranked by their
 * distance in the object tree, and the caller's test decides which part of an object fits. The
 * indexes hold raw pointers, so the objects must outlive the use of the scope.
 */
#include "platform/content/name_scope.h"

#include <tuple>

#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/scene/type_info.h"

namespace vantorra::content {
namespace {

// Levels up from the referring object, levels down to the path's first name, and levels on to its last.
using Nearness = std::tuple<int, int, int>;

// The object itself goes before its components. A null object comes straight back, so a failed
// lookup can be passed in unchecked.
Referable* FittingPart(SceneObject* object, const NameScope::Fit& fits) {
    if (object == nullptr || fits(*object)) return object;
    for (Component* component : object->ComponentPointers()) {
        if (fits(*component)) return component;
    }
    return nullptr;
}

int DepthOf(const SceneObject* object) {
    return object == nullptr ? 0 : 1 + DepthOf(object->Parent().Get());
}

// Tuples compare from the left, so fewer levels up beats the rest. Seen from Root/A/B, a "C" at
// Root/A/C gives (1, 1, 0) and one at Root/C gives (2, 1, 0): the first is nearer.
std::optional<Nearness> NearnessOf(const SceneObject& candidate, const List<std::string>& path,
                                   const SceneObject& from) {
    const SceneObject* first = &candidate;
    // Other levels may lie between two names: "Panel/Icon" also matches Panel/Row/Icon, with 2 as
    // its last number against 1 for a direct child.
    for (int step = path.Count() - 2; step >= 0; --step) {
        do {
            first = first->Parent().Get();
        } while (first != nullptr && first->Name() != path[step]);
        if (first == nullptr) return std::nullopt;
    }
    int up = 0;
    const SceneObject* common = &from;
    // Without a shared ancestor `common` ends as null, which DepthOf() counts as 0.
    for (; common != nullptr && !first->IsBelow(*common); common = common->Parent().Get()) {
        ++up;
    }
    return Nearness(up, DepthOf(first) - DepthOf(common), DepthOf(&candidate) - DepthOf(first));
}

SceneObject* InTemplate(std::string_view text, const Node& reference, bool isOptional) {
    const std::size_t colon = text.find(':');
    const Ref<SceneObject> root = FindTemplate(text.substr(0, colon));
    if (!root && !isOptional) reference.Fail(fmt::format("unknown template \"{}\"", text.substr(0, colon)));
    if (!root || colon == std::string_view::npos) return root.Get();
    const std::string_view inner = text.substr(colon + 1);
    return (root->FindChild(inner) ? root->FindChild(inner) : root->FindDescendant(inner)).Get();
}

}  // namespace

void NameScope::Add(SceneObject& object) {
    // The name is copied now, so an object renamed later is still listed under its old one.
    _byName[object.Name()].push_back({&object});
    for (Component* component : object.ComponentPointers()) {
        _byType[std::string(component->GetType().name)].push_back({&object, component});
    }
}

Referable* NameScope::Nearest(const Index& index, const std::string& path, const SceneObject& from, const Fit& fits,
                              const Node& reference) {
    const List<std::string> names = strings::Split(path, '/');
    const auto candidates = index.find(names.back());
    if (candidates == index.end()) return nullptr;

    std::optional<Nearness> best;
    const SceneObject* nearest = nullptr;
    const SceneObject* rival = nullptr;
    Referable* target = nullptr;
    for (const auto& [object, component] : candidates->second) {
        const std::optional<Nearness> nearness = NearnessOf(*object, names, from);
        // An equal distance goes on, as it may be a rival. The same object can come twice, once
        // for each component of one type, and must not rival itself.
        if (!nearness || (best && *nearness > *best) || object == nearest) continue;
        Referable* part = component != nullptr && fits(*component) ? component : FittingPart(object, fits);
        if (part == nullptr) continue;
        // A strictly nearer object clears an earlier tie, so only a tie at the final distance is
        // an error.
        rival = nearness == best ? nearest : nullptr;
        best = nearness;
        nearest = object;
        target = part;
    }
    if (rival != nullptr) reference.Fail(fmt::format("\"{}\" may be {} or {}", path, rival->Path(), nearest->Path()));
    return target;
}

Ref<Referable> NameScope::Resolve(const Node& reference, SceneObject& from, const Fit& fits) const {
    std::string text = reference.Text();
    const bool isOptional = text.empty() || text.ends_with('?');
    if (text.ends_with('?')) text.pop_back();

    Referable* target = nullptr;
    if (text.starts_with('@')) {
        target = FittingPart(InTemplate(std::string_view(text).substr(1), reference, isOptional), fits);
    } else if (text == "." || text == "..") {
        target = FittingPart(text == "." ? &from : from.Parent().Get(), fits);
    } else {
        target = Nearest(_byName, text, from, fits, reference);
        // Also reached when objects of that name exist but none of them fits.
        if (target == nullptr) target = Nearest(_byType, text, from, fits, reference);
    }
    if (target == nullptr && !isOptional) {
        const bool exists =
            text.starts_with('@') || text.starts_with('.') || _byName.contains(strings::Split(text, '/').back());
        reference.Fail(fmt::format("{} \"{}\" for {}",
                                   exists ? "nothing fits (by type, path or operation) at" : "there is no", text,
                                   from.Path()));
    }
    return target;
}

}  // namespace vantorra::content
