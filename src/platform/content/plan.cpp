/*
 * Works an object definition into a plan by laying one layer over another, where the later layer
 * wins. A template comes first, with its parameters filled in, then what an object source answers,
 * then the definition's own keys. Each layer goes through LayOver() again, so templates may build
 * on templates and children may use their own. Maps merge key by key, and components and children
 * are matched by key, so an override needs to name only what it changes.
 */
#include "platform/content/plan.h"

#include <fmt/core.h>

#include "platform/base/strings.h"
#include "platform/content/catalogue.h"
#include "platform/scene/type_info.h"

namespace vantorra::content {
namespace {

// A template that contains itself is found by depth alone: with this many open, the next one
// fails, whatever its name.
constexpr int kDeepestNesting = 32;
// A key that is not listed here, and is not "template", "children", an object source or the "with"
// of a template, is taken for a component.
constexpr std::array<std::string_view, 9> kSettings{"name",     "tag",   "layer", "active", "position",
                                                    "rotation", "scale", "order", "unpack"};

// Stands for an entry's key in a message.
Node KeyOf(const Node& map, const Node::Entry& entry) {
    return Node::Scalar(entry.key, {map.GetPlace().file, entry.line});
}

bool IsRemoval(const Node& node) {
    return node.IsScalar() && node.Text() == "remove";
}

// Only maps merge; a list, a scalar or a null replaces what was there. {a: 1, b: {c: 2, d: 3}}
// under {b: {d: 4}} gives {a: 1, b: {c: 2, d: 4}}. Replaced keys keep their position and new ones
// go to the end.
Node Merged(const Node& base, const Node& over) {
    if (!base.IsMap() || !over.IsMap()) return over;
    std::vector<Node::Entry> entries = base.Entries();
    for (const Node::Entry& entry : over.Entries()) {
        const auto same =
            std::find_if(entries.begin(), entries.end(), [&](const auto& own) { return own.key == entry.key; });
        if (same == entries.end()) {
            entries.push_back(entry);
        } else {
            *same = {entry.key, Merged(same->value, entry.value), entry.line};
        }
    }
    return Node::MapOf(std::move(entries), over.GetPlace());
}

// Puts a template's parameters in place of "$name" and "${name}".
class Substitution {
public:
    Substitution(Node defaults, Node given) : _defaults(std::move(defaults)), _given(std::move(given)) {}

    Node In(const Node& node) const {
        if (node.IsScalar()) return InScalar(node);
        if (node.IsList()) return InList(node);
        return node.IsMap() ? InMap(node) : node;
    }

private:
    static bool IsParameter(const Node& node) {
        // A letter or underscore must follow the dollar sign, so "$5" stays plain text.
        return node.IsScalar() && node.Text().size() > 1 && node.Text()[0] == '$' &&
               (std::isalpha(static_cast<unsigned char>(node.Text()[1])) != 0 || node.Text()[1] == '_');
    }

    // A default may itself use other parameters.
    Node Lookup(const std::string& name, const Node& at) const {
        // The defaults also serve as the list of declared names, so even a given value needs an
        // entry there.
        if (!_defaults.Has(name)) at.Fail(fmt::format("unknown parameter \"{}\"", name));
        // A given value is used as it stands, without a search for parameters in it. A given null
        // counts too and hides the default.
        if (_given.Has(name)) return _given[name];
        if (_resolving.contains(name)) at.Fail(fmt::format("the parameter \"{}\" uses itself", name));
        _resolving.insert(name);
        const Node value = In(_defaults[name]);
        _resolving.erase(name);
        return value;
    }

    // With size 12, "${size}px" has its close at 6; seven characters are replaced and "12px"
    // results. The search goes on at 2, behind the inserted text, so that text is never expanded
    // itself. A null value leaves nothing, and a list or map fails in Text().
    std::string InText(std::string text, const Node& at) const {
        for (std::size_t open = 0; (open = text.find("${", open)) != std::string::npos;) {
            const std::size_t close = text.find('}', open);
            if (close == std::string::npos) at.Fail("\"${\" is not closed");
            const Node value = Lookup(text.substr(open + 2, close - open - 2), at);
            const std::string piece = value ? value.Text() : std::string();
            text.replace(open, close - open + 1, piece);
            open += piece.size();
        }
        return text;
    }

    Node InScalar(const Node& node) const {
        // A scalar that is just "$name" becomes the parameter's whole node, so it can bring in a
        // list or a map. "${name}" can only bring in text.
        if (IsParameter(node)) return Lookup(node.Text().substr(1), node);
        return strings::Contains(node.Text(), "${") ? Node::Scalar(InText(node.Text(), node), node.GetPlace()) : node;
    }

    Node InList(const Node& list) const {
        std::vector<Node> items;
        for (const Node& item : list.Items()) {
            // An item that a parameter turned into null is dropped, while one that was written as
            // null stays. InMap() does the same, so `icon: $icon` disappears when the parameter is
            // empty.
            if (Node value = In(item); value || !item) items.push_back(std::move(value));
        }
        return Node::ListOf(std::move(items), list.GetPlace());
    }

    Node InMap(const Node& map) const {
        std::vector<Node::Entry> entries;
        for (const Node::Entry& entry : map.Entries()) {
            // Left out so that LayOver() does not take the declarations for a component.
            if (entry.key == "params") continue;
            if (Node value = In(entry.value); value || !entry.value)
                entries.push_back({InText(entry.key, map), std::move(value), entry.line});
        }
        return Node::MapOf(std::move(entries), map.GetPlace());
    }

    Node _defaults;
    Node _given;
    mutable std::set<std::string> _resolving;
};

// What a template does not declare itself is meant for the template that it builds on.
Node WithPassedOn(const Node& definition, const Node& declared, const Node& given) {
    std::vector<Node::Entry> passed;
    for (const Node::Entry& entry : given.Entries()) {
        if (declared.Has(entry.key)) continue;
        if (!definition.Has("template")) KeyOf(given, entry).Fail(fmt::format("unknown parameter \"{}\"", entry.key));
        passed.push_back(entry);
    }
    // What is passed on joins the definition's own "with" and wins over it. If given {title, size}
    // and only size is declared, title moves on to the template beneath.
    if (passed.empty()) return definition;
    return Merged(definition,
                  Node::MapOf({{"with", Node::MapOf(std::move(passed), given.GetPlace())}}, definition.GetPlace()));
}

void LayNamedTemplateOver(Plan& plan, const Node& name, const Node& given) {
    static int depth = 0;
    const Node* definition = NestedTemplateDefinition(name.Text());
    if (definition == nullptr) name.Fail(fmt::format("unknown template \"{}\"", name.Text()));
    if (depth == kDeepestNesting) name.Fail(fmt::format("the template \"{}\" contains itself", name.Text()));
    ++depth;
    TryStep(name, [&] { plan.LayTemplateOver(*definition, given); });
    --depth;
}

// Of several templates, each gets the parameters that it declares, and the first one the rest.
void LayTemplatesOver(Plan& plan, const Node& names, const Node& given) {
    if (!names.IsList()) return LayNamedTemplateOver(plan, names, given);
    const auto declares = [](const Node& name, const std::string& parameter) {
        const Node* definition = NestedTemplateDefinition(name.Text());
        return definition != nullptr && (*definition)["params"].Has(parameter);
    };
    // Say A declares color, B declares color and size, and glow is given as well: A gets color and
    // glow, B gets color and size. Only a template's own "params" count here, not those of a
    // template beneath it.
    for (const Node& name : names.Items()) {
        std::vector<Node::Entry> own = given.Entries();
        std::erase_if(own, [&](const Node::Entry& entry) {
            const bool isClaimed = std::any_of(names.Items().begin(), names.Items().end(),
                                               [&](const Node& other) { return declares(other, entry.key); });
            return isClaimed ? !declares(name, entry.key) : &name != names.Items().data();
        });
        LayNamedTemplateOver(plan, name, Node::MapOf(std::move(own), given.GetPlace()));
    }
}

void LayComponentOver(Plan& plan, const Node& key, const Node& value) {
    auto part = std::find_if(plan.components.begin(), plan.components.end(),
                             [&](const Plan::Part& own) { return own.key == key.Text(); });
    if (IsRemoval(value)) {
        // Removing a component that is not there does nothing, unlike removing a child.
        if (part != plan.components.end()) plan.components.erase(part);
        return;
    }
    if (part == plan.components.end()) {
        // What follows "#" only tells components of one type apart: "Sound#2" is of type Sound but
        // merges only with another "Sound#2".
        const TypeInfo* type = TypeInfo::Find(key.Text().substr(0, key.Text().find('#')));
        if (type == nullptr) key.Fail(fmt::format("unknown component or key \"{}\"", key.Text()));
        part = plan.components.insert(part, {key.Text(), type, Node::MapOf({}, key.GetPlace())});
    }
    // A key without a value adds the component, or leaves an existing one as it is.
    if (!value) return;
    if (!value.IsMap() && part->type->fields.empty()) value.Fail(fmt::format("{} has no fields", key.Text()));
    // Anything but a map is meant for the type's first field: if that is `text`, `Label: Hi`
    // becomes {text: Hi}. Changing the order of a type's fields therefore changes what such
    // content means.
    const Node fields =
        value.IsMap() ? value
                      : Node::MapOf({{std::string(part->type->fields.front().name), value, value.GetPlace().line}},
                                    value.GetPlace());
    part->fields = Merged(part->fields, fields);
}

void LayChildOver(Plan& parent, std::string_view path, const Node& key, const Node& definition) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    auto child = std::find_if(parent.children.begin(), parent.children.end(),
                              [name](const Plan& own) { return own.key == name; });
    // "Panel/Title" needs an existing Panel, but may create Title in it, since the last name
    // arrives here without a slash. A removal needs its child to exist.
    const bool mustExist = slash != std::string_view::npos || IsRemoval(definition);
    if (child == parent.children.end()) {
        if (mustExist) key.Fail(fmt::format("\"{}\" has no child \"{}\"", parent.key, name));
        child = parent.children.insert(child, {.key = std::string(name)});
    }
    if (slash != std::string_view::npos) {
        LayChildOver(*child, path.substr(slash + 1), key, definition);
    } else if (IsRemoval(definition)) {
        parent.children.erase(child);
    } else {
        child->LayOver(definition);
    }
}

}  // namespace

// Parameters are filled in before others are passed on, so passed values are not expanded by this
// template.
void Plan::LayTemplateOver(const Node& definition, const Node& given) {
    const Node& declared = definition["params"];
    LayOver(WithPassedOn(declared ? Substitution(declared, given).In(definition) : definition, declared, given));
}

void Plan::LayOver(const Node& definition) {
    if (const Node& names = definition["template"])
        TryStep(names, [&] { LayTemplatesOver(*this, names, definition["with"]); });
    // A loop of its own, so that a source's answer lies beneath the object's keys wherever its key
    // is written.
    for (const Node::Entry& entry : definition.Entries()) {
        const auto* source = FindObjectSource(entry.key);
        if (source != nullptr && entry.value) TryStep(entry.value, [&] { LayOver((*source)(entry.value)); });
    }
    for (const Node::Entry& entry : definition.Entries()) {
        if (entry.key == "with" && definition.Has("template")) continue;
        // A source key without a value was skipped above and is skipped here too, so it has no
        // effect.
        if (entry.key == "template" || FindObjectSource(entry.key) != nullptr) continue;
        TryStep(definition, [&] {
            if (entry.key == "children") {
                LayChildrenOver(entry.value);
            } else if (std::find(kSettings.begin(), kSettings.end(), entry.key) != kSettings.end()) {
                settings = Merged(settings, Node::MapOf({entry}, definition.GetPlace()));
            } else {
                LayComponentOver(*this, KeyOf(definition, entry), entry.value);
            }
        });
    }
}

void Plan::LayChildrenOver(const Node& definitions) {
    for (const Node::Entry& entry : definitions.Entries()) {
        TryStep(definitions, [&] { LayChildOver(*this, entry.key, KeyOf(definitions, entry), entry.value); });
    }
}

}  // namespace vantorra::content
