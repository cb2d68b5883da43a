#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/list.h"
#include "platform/math/math.h"
#include "platform/scene/argument.h"
#include "platform/scene/ref.h"

namespace vantorra {
class Component;
class TypeInfo;

enum class Include { ActiveOnly, Inactive };
enum class Keep { WorldPose, LocalPose };

// A named node of the scene tree: a pose, children and components. Make one with Instantiate or CreateObject.
class SceneObject final : public Referable {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // The names from the root down, for messages.
    std::string Path() const;
    // Rises with every object and component made.
    int Id() const { return _id; }

    // Activity. IsActive() also asks the parents; a template is never active.
    bool IsActive() const { return _active; }
    bool IsActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);
    bool IsTemplate() const { return _isTemplate; }

    // The tree.
    Ref<SceneObject> Parent() const { return _parent; }
    void SetParent(Ref<SceneObject> parent, Keep keep = Keep::WorldPose);
    SceneObject& Root();
    // Also true for the object itself.
    bool IsBelow(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Ref<SceneObject> Child(int index) const;
    // A copy, so that the loop may change the tree.
    List<Ref<SceneObject>> Children() const;
    // This object and all below it, parents first, active or not.
    List<Ref<SceneObject>> Descendants();
    // A direct child, or "Child/Grandchild". Inactive ones are found too.
    Ref<SceneObject> FindChild(std::string_view path) const;
    // At any depth, in tree order.
    Ref<SceneObject> FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    // An index out of range means last.
    void SetSiblingIndex(int index);

    // The pose.
    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalEuler() const { return math::ToEuler(_localRotation); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 angles) { SetLocalRotation(math::Euler(angles)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Euler() const { return math::ToEuler(Rotation()); }
    // The product of the scales from the root down.
    Vec3 Scale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 angles) { SetRotation(math::Euler(angles)); }

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void LookAt(Vec3 point, Vec3 up = math::kUp);
    // Along and about the object's own axes.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    void Rotate(Vec3 angles);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    const Mat4& WorldMatrix() const;
    // Changes whenever the world pose may have changed since it was last read.
    std::uint32_t PoseVersion() const;
    Vec3 PointToWorld(Vec3 point) const;
    Vec3 PointToLocal(Vec3 point) const;
    Vec3 DirectionToWorld(Vec3 direction) const { return Rotation() * direction; }
    Vec3 DirectionToLocal(Vec3 direction) const { return math::Inverse(Rotation()) * direction; }

    // Components (these templates are defined in component.h).
    // T may be a base class or an interface. Searches below an object start with the object itself.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    List<Ref<T>> GetAll() const;
    template <class T>
    Ref<T> GetInChildren(Include include = Include::ActiveOnly) const;
    template <class T>
    List<Ref<T>> GetAllInChildren(Include include = Include::ActiveOnly) const;
    template <class T>
    Ref<T> GetInParents() const;
    template <class T>
    Ref<T> Add();
    Component& Add(const TypeInfo& type);

    // Calls the operation of that name on every component that has it, if the object is active. Tells whether any had.
    bool Send(std::string_view operation, const Argument& argument = {});
    // The same for this object and all below it, and for this object and all above it.
    void SendDown(std::string_view operation, const Argument& argument = {});
    void SendUp(std::string_view operation, const Argument& argument = {});

    // For the platform's own walks, which change nothing on the way.
    const std::vector<SceneObject*>& ChildPointers() const { return _children; }
    const std::vector<Component*>& ComponentPointers() const { return _components; }

private:
    friend class World;

    SceneObject(std::string name, int id);
    Component& Add(const std::type_info& type);
    void MarkMoved();
    void RefreshPose() const;
    template <class T>
    void Collect(List<Ref<T>>& found, Include include) const;

    std::string _name;
    std::string _tag;
    int _id = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _active = false;
    bool _isTemplate = false;
    bool _keptAcrossScenes = false;
    bool _dying = false;

    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<Component*> _components;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = math::kOne;
    mutable bool _poseIsStale = true;
    mutable std::uint32_t _poseVersion = 0;
    mutable Quat _rotation;
    mutable Mat4 _matrix;
};

}  // namespace vantorra
