/*
 * Turns a Plan into objects and components, then loads the components' fields from their nodes.
 * MakeObject and MakeChildren call each other down the tree, putting every object in the name
 * scope and every component's fields in a queue. FillFields then walks the queue, and LoadValue
 * picks the conversion by the Shape of each field, recursing into sequences, maps and records.
 * Most work runs inside TryStep, so a faulty setting, field or list item is logged and its
 * neighbours still load.
 */
#include "platform/content/builder.h"

#include <cstring>

#include "platform/base/strings.h"
#include "platform/content/catalogue.h"
#include "platform/scene/world.h"

namespace vantorra::content {
namespace {

constexpr std::string_view kSetActive = "SetActive";

// T is deduced from the value passed, not from the field. The value must therefore have exactly
// the field's type, as nothing converts or checks it here.
template <class T>
void Store(void* field, T value) {
    *static_cast<T*>(field) = std::move(value);
}

// Without a field's type to go by, a scalar is whatever it looks like.
Value ReadDynamic(const Node& node) {
    if (node.IsList()) {
        ValueList list;
        std::transform(node.Items().begin(), node.Items().end(), std::back_inserter(list), ReadDynamic);
        return list;
    }
    if (node.IsMap()) {
        ValueTable table;
        for (const Node::Entry& entry : node.Entries()) {
            table[entry.key] = ReadDynamic(entry.value);
        }
        return table;
    }
    if (node.IsNull()) return {};
    // The order matters: "7" also reads as a float, so the integer test has to come first.
    // Whatever fits no test stays text.
    if (const auto truth = strings::TryParseBool(node.Text())) return *truth;
    if (const auto integer = strings::TryParseInt(node.Text())) return *integer;
    if (const auto number = strings::TryParseFloat(node.Text())) return *number;
    return node.Text();
}

// Member names are tried first. After that any integer is accepted, even one that no member has.
int ReadEnum(const Node& node, EnumMembers members) {
    if (const std::optional<int> value = EnumValue(members, node.Text(), true)) return *value;
    if (const std::optional<int> number = strings::TryParseInt(node.Text())) return *number;
    List<std::string> names;
    for (const EnumMember& member : members) {
        names.emplace_back(member.name);
    }
    node.Fail(fmt::format("\"{}\" is none of {}", node.Text(), strings::Join(names, ", ")));
}

// A setting that is absent leaves the object as it was, including the layer it took from its
// parent.
void ApplySettings(SceneObject& object, const Node& settings) {
    if (const Node& tag = settings["tag"]) object.SetTag(tag.Text());
    if (const Node& layer = settings["layer"]) object.SetLayer(layer.Int());
    if (const Node& active = settings["active"]) World::SetInitiallyActive(object, active.Bool());
    if (const Node& position = settings["position"]) object.SetLocalPosition(position.Vector3());
    if (const Node& rotation = settings["rotation"]) object.SetLocalRotation(rotation.Rotation());
    if (const Node& scale = settings["scale"]) object.SetLocalScale(scale.Vector3());
}

// The children in their order, with those of an unpacked child in its place.
void CollectChildren(const Plan& plan, std::vector<std::pair<int, const Plan*>>& ordered) {
    for (const Plan& child : plan.children) {
        // Each child has its own step, so a bad "unpack" or "order" loses that child and not its
        // siblings.
        TryStep(child.settings, [&] {
            const Node& unpack = child.settings["unpack"];
            const Node& order = child.settings["order"];
            // An unpacked child makes no object of its own. Its children join this list and are
            // sorted by their own "order" among the siblings outside; the unpacked child's own
            // "order" is not used.
            if (!unpack || !unpack.Bool()) return ordered.push_back({order ? order.Int() : 0, &child});
            if (!child.components.empty()) unpack.Fail("an unpacked object can have no components");
            CollectChildren(child, ordered);
        });
    }
}

}  // namespace

SceneObject& Builder::MakeObject(const Plan& plan, SceneObject* parent, int inheritedLayer) {
    const Node& name = plan.settings["name"];
    SceneObject& object = World::Get().MakeObject(name.IsScalar() ? name.Text() : plan.key, parent, _buildsTemplate);
    // The inherited layer is set before the settings, so that a "layer" of the object's own wins.
    // The children below are then given whichever layer resulted.
    object.SetLayer(inheritedLayer);
    TryStep(plan.settings, [&] { ApplySettings(object, plan.settings); });
    for (const Plan::Part& part : plan.components) {
        // Components are made with their default fields here. Reading references now would miss
        // objects that are made later.
        _unfilled.emplace_back(&World::Get().MakeComponent(object, *part.type), part.fields);
    }
    _scope.Add(object);
    MakeChildren(plan, &object, object.Layer());
    return object;
}

std::vector<SceneObject*> Builder::MakeChildren(const Plan& plan, SceneObject* parent, int inheritedLayer) {
    std::vector<std::pair<int, const Plan*>> ordered;
    CollectChildren(plan, ordered);
    // Stable, so that children of equal order keep the plan's sequence: a, b and c with orders 1,
    // 0 and 0 become b, c, a.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> children;
    for (const auto& [order, child] : ordered) {
        children.push_back(&MakeObject(*child, parent, inheritedLayer));
    }
    return children;
}

// Call it once, after the last object is made. The queue is not emptied, so a second call would
// load the same fields again.
void Builder::FillFields() {
    for (const auto& [component, fields] : _unfilled) {
        LoadRecord(component, component->GetType(), fields, *component, true);
    }
}

void Builder::LoadRecord(void* record, const TypeInfo& type, const Node& fields, Component& owner, bool isOwner) {
    for (const Node::Entry& entry : fields.Entries()) {
        // An empty value may have no place of its own, so the surrounding fields stand in for it
        // in messages.
        TryStep(entry.value ? entry.value : fields, [&] {
            if (const FieldInfo* field = type.FindField(entry.key))
                return LoadValue(field->In(record), *field->shape, entry.value, owner);
            // The type's own fields are looked up first, so "enabled" gets here only if the
            // component declares no such field. Inside a nested record it is an unknown field.
            if (isOwner && entry.key == "enabled") return World::SetInitiallyEnabled(owner, entry.value.Bool());
            // The key's line is joined to the file name, so the message points at the misspelt key
            // and not at its value.
            const Node::Place place{(entry.value ? entry.value : fields).GetPlace().file, entry.line};
            Node::Scalar({}, place).Fail(fmt::format("unknown field \"{}\" in {}", entry.key, owner.GetType().name));
        });
    }
}

void Builder::LoadValue(void* value, const Shape& shape, const Node& node, Component& owner) {
    // A node that tests false leaves the field at its default.
    if (!node) return;
    switch (shape.kind) {
        case Shape::Kind::Bool: return Store(value, node.Bool());
        case Shape::Kind::Int: return Store(value, node.Int());
        case Shape::Kind::Long: return Store(value, strings::ParseLong(node.Text()));
        case Shape::Kind::Float: return Store(value, node.Float());
        // value_or yields a double, as Store needs for a field of this kind; a plain node.Float()
        // would write the wrong width.
        case Shape::Kind::Double: return Store(value, strings::TryParseDouble(node.Text()).value_or(node.Float()));
        case Shape::Kind::Text: return Store(value, node.Text());
        case Shape::Kind::Vector2: return Store(value, node.Vector2());
        case Shape::Kind::Vector3: return Store(value, node.Vector3());
        case Shape::Kind::Vector4: return Store(value, node.Vector4());
        case Shape::Kind::Rotation: return Store(value, node.Rotation());
        case Shape::Kind::Color: return Store(value, node.AsColor());
        case Shape::Kind::Rect: {
            const Vec4 sides = node.Vector4();
            return Store(value, Rect{sides.x, sides.y, sides.z, sides.w});
        }
        case Shape::Kind::Enum: {
            const int member = ReadEnum(node, shape.members());
            // The enum's own type is unknown here, so the bytes of an int are copied over it. Enum
            // fields must therefore have the size of an int.
            std::memcpy(value, &member, sizeof member);
            return;
        }
        case Shape::Kind::Dynamic: return Store(value, ReadDynamic(node));
        case Shape::Kind::Table: return Store(value, ReadDynamic(node).AsTable());
        case Shape::Kind::Reference:
            shape.setReference(value, _scope.Resolve(node, owner.Object(), shape.accepts));
            return;
        case Shape::Kind::Sequence: return LoadSequence(value, shape, node, owner);
        case Shape::Kind::Map:
            // The map is reset before the entries go in, so the file's entries replace the
            // defaults instead of adding to them.
            shape.reset(value, 0);
            for (const Node::Entry& entry : node.Entries()) {
                LoadValue(shape.insert(value, entry.key), shape.element(), entry.value, owner);
            }
            return;
        case Shape::Kind::Record: return LoadRecord(value, shape.record(), node, owner, false);
        case Shape::Kind::Bindings: return LoadBindings(*static_cast<BindingList*>(value), node, owner);
        case Shape::Kind::Custom: return shape.load(value, node);
    }
}

// One value stands for a list of one.
void Builder::LoadSequence(void* value, const Shape& shape, const Node& node, Component& owner) {
    const std::span<const Node> items = node.IsList() ? std::span(node.Items()) : std::span(&node, 1);
    shape.reset(value, items.size());
    // The count after the reset can be lower than asked for when the sequence has limited room:
    // four values for three places fail before any is loaded. Fewer values than places are
    // accepted.
    if (shape.count(value) < items.size()) node.Fail(fmt::format("expected at most {} values", shape.count(value)));
    for (std::size_t index = 0; index < items.size(); ++index) {
        // A bad item costs only its own place; those after it keep their index.
        TryStep(node, [&] { LoadValue(shape.at(value, index), shape.element(), items[index], owner); });
    }
}

// Lists are flattened by recursion, and each text that resolves is appended to what the list
// already holds.
void Builder::LoadBindings(BindingList& list, const Node& node, Component& owner) {
    if (!node.IsScalar()) {
        for (const Node& item : node.Items()) {
            LoadBindings(list, item, owner);
        }
        return;
    }
    const std::string& text = node.Text();
    const std::size_t open = text.find('(');
    // The search for the dot starts at the parenthesis and goes backwards, so a dot in the
    // argument is not taken for the separator. In "Door.Open(1.5)" open is 9 and dot is 4, which
    // gives the target "Door" and the operation "Open". A target may itself contain dots.
    const std::size_t dot = text.rfind('.', open);
    if (dot == std::string::npos || (open != std::string::npos && !text.ends_with(')'))) {
        node.Fail(fmt::format("expected \"Target.Operation\" or \"Target.Operation(argument)\", found \"{}\"", text));
    }

    Binding binding{.operation = text.substr(dot + 1, open == std::string::npos ? open : open - dot - 1)};
    // With nothing before the dot, as in ".Open", the name looked up is ".".
    const Node target = Node::Scalar(dot == 0 ? "." : text.substr(0, dot), node.GetPlace());
    // The operation takes part in the search: a component fits only if its type has that
    // operation, and anything else only for SetActive.
    binding.target = _scope.Resolve(target, owner.Object(), [&binding](Referable& candidate) {
        const auto* component = dynamic_cast<Component*>(&candidate);
        if (component == nullptr) return binding.operation == kSetActive;
        return component->GetType().FindOperation(binding.operation) != nullptr;
    });
    if (!binding.target) return;

    // "Door.Open()" has 11 characters and open is 9, so 9 + 2 < 11 is false and empty parentheses
    // count as no argument.
    binding.hasArgument = open != std::string::npos && open + 2 < text.size();
    if (binding.hasArgument) {
        const Node argument = Node::Scalar(text.substr(open + 1, text.size() - open - 2), node.GetPlace());
        const Ref<Component> component = binding.target.As<Component>();
        // The filter above accepts a component only if it has the operation, so the result of
        // FindOperation is used without a test for null.
        const Shape* shape = component ? component->GetType().FindOperation(binding.operation)->parameter : nullptr;
        if (component && shape == nullptr) node.Fail(fmt::format("\"{}\" takes no such argument", binding.operation));
        // A target that is no component was accepted for SetActive alone, hence the plain bool.
        binding.argument = component ? LoadArgument(*shape, argument, owner) : Argument(argument.Bool());
    }
    list.bindings.push_back(std::move(binding));
}

// Unlike LoadValue this returns the value instead of writing it to a field. Kinds without a case
// here are read by their looks.
Argument Builder::LoadArgument(const Shape& shape, const Node& node, Component& owner) {
    switch (shape.kind) {
        case Shape::Kind::Bool: return node.Bool();
        case Shape::Kind::Int: return node.Int();
        case Shape::Kind::Float: return node.Float();
        case Shape::Kind::Text: return node.Text();
        case Shape::Kind::Color: return node.AsColor();
        case Shape::Kind::Enum: return ReadEnum(node, shape.members());
        case Shape::Kind::Reference: return _scope.Resolve(node, owner.Object(), shape.accepts);
        default: return ReadDynamic(node);
    }
}

}  // namespace vantorra::content
