/*
 * Makes copies of object trees and wakes them. CopyTree first builds all objects and components
 * and notes which copy stands for which original; only then are the fields filled, with references
 * inside the tree turned to the copies. CopyAndWake lets the caller prepare the finished copy
 * before its components wake, and the public functions differ only in that preparation and in the
 * parent.
 */
#include "platform/scene/event.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace vantorra {
namespace {

// Copies a tree in two passes, so that a reference can be remapped to a counterpart that comes later.
class Copier {
public:
    SceneObject& Copy(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = CopyTree(original, parent);
        // Only now does every counterpart exist, so a field of the first component can already
        // refer to the last object in the tree.
        for (const auto& [from, to] : _components) {
            CopyFields(from->GetType(), to, from);
        }
        return copy;
    }

private:
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent) {
        World& world = World::Get();
        // The copy may be going below the original.
        const std::vector<SceneObject*> children = original.ChildPointers();
        SceneObject& copy = world.MakeObject(original.Name(), parent, false);
        // Noted before the children are visited, because CopyTree must recognise this copy if it
        // meets it further down.
        _counterparts[&original] = &copy;
        _copies.insert(&copy);
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
        World::SetInitiallyActive(copy, original.IsActiveSelf());
        for (const Component* component : original.ComponentPointers()) {
            Component& counterpart = world.MakeComponent(copy, component->GetType());
            World::SetInitiallyEnabled(counterpart, component->IsEnabled());
            _counterparts[component] = &counterpart;
            _components.emplace_back(component, &counterpart);
        }
        for (const SceneObject* child : children) {
            // If A is copied to below its own child B, B's children by now include the new copy of
            // A. Without this test the copy would be copied again, without end.
            if (!_copies.contains(child)) CopyTree(*child, &copy);
        }
        return copy;
    }

    // A target outside the tree has no counterpart and stays shared with the original. An empty or
    // dead handle looks up null, finds nothing and is returned as it is.
    Ref<Referable> Remap(Ref<Referable> target) const {
        const auto found = _counterparts.find(target.Get());
        return found != _counterparts.end() ? found->second : target;
    }

    // Goes by the type's listed fields alone; a member that is not listed keeps what construction
    // gave it.
    void CopyFields(const TypeInfo& type, void* to, const void* from) const {
        for (const FieldInfo& field : type.fields) {
            CopyValue(*field.shape, field.In(to), field.In(from));
        }
    }

    void CopyElements(const Shape& shape, void* to, const void* from) const {
        const std::size_t count = shape.count(from);
        shape.reset(to, count);
        for (std::size_t index = 0; index < count; ++index) {
            // A map entry has to be inserted under its key before there is a place to copy into,
            // while a sequence already has its places from reset.
            void* element = shape.kind == Shape::Kind::Map ? shape.insert(to, std::string(shape.keyAt(from, index)))
                                                           : shape.at(to, index);
            CopyValue(shape.element(), element, shape.at(const_cast<void*>(from), index));
        }
    }

    void CopyBindings(BindingList& to, const BindingList& from) const {
        // Takes over names and plain arguments in one go, after which only the two references need
        // remapping. A control bound to a panel in its own tree then works the copied panel.
        // Callbacks subscribed from code are not part of a BindingList and are not copied.
        to = from;
        for (Binding& binding : to.bindings) {
            binding.target = Remap(binding.target);
            binding.argument.reference = Remap(binding.argument.reference);
        }
    }

    void CopyValue(const Shape& shape, void* to, const void* from) const {
        switch (shape.kind) {
            case Shape::Kind::Reference: shape.setReference(to, Remap(shape.getReference(from))); break;
            case Shape::Kind::Sequence:
            case Shape::Kind::Map: CopyElements(shape, to, from); break;
            case Shape::Kind::Record: CopyFields(shape.record(), to, from); break;
            case Shape::Kind::Bindings:
                CopyBindings(*static_cast<BindingList*>(to), *static_cast<const BindingList*>(from));
                break;
            // Kinds not named above are assigned whole, so no reference inside them is remapped.
            default: shape.assign(to, from);
        }
    }

    // Holds objects and components alike, since a reference may point at either.
    std::unordered_map<const Referable*, Referable*> _counterparts;
    std::set<const SceneObject*> _copies;
    std::vector<std::pair<const Component*, Component*>> _components;
};

Ref<SceneObject> CopyAndWake(const SceneObject& original, Ref<SceneObject> parent,
                             const std::function<void(SceneObject&)>& prepare) {
    const Ref<SceneObject> copy = Copier().Copy(original, parent.Get());
    copy->SetName(original.Name() + "(Clone)");
    // Runs when the fields are filled but nothing is awake yet, so the first callbacks already see
    // what it has set.
    if (prepare) prepare(*copy);
    World::Get().Wake(*copy);
    return copy;
}

}  // namespace

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
    return CopyAndWake(*original, parent, {});
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    // Replaces the pose copied from the original. Capturing by reference works because CopyAndWake
    // calls this before it returns.
    return CopyAndWake(*original, parent, [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}

Ref<SceneObject> InstantiatePrepared(Ref<SceneObject> original, const std::function<void(SceneObject&)>& prepare) {
    return CopyAndWake(*original, {}, prepare);
}

}  // namespace vantorra
