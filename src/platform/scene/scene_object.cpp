/*
 * Keeps the scene tree and works out world poses only when they are read. Setters store local
 * values and mark the object and everything below it as stale; a read then refreshes the chain of
 * parents first and caches the matrix and rotation. World setters convert to local values and go
 * through the same path. Changes of activity, parent or components are passed to World::Wake, and
 * Send calls operations by name on the components.
 */
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace vantorra {
namespace {

// One sum tests all three axes, since a NaN or an infinity in any of them carries through. Finite
// values so large that their sum overflows are refused as well.
bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x + vector.y + vector.z);
}

// An axis with a zero divisor gives 0 instead of an infinity: (6, 4, 5) by (2, 0, 5) is (3, 0, 1).
Vec3 DivideWherePossible(Vec3 vector, Vec3 by) {
    return {by.x != 0 ? vector.x / by.x : 0, by.y != 0 ? vector.y / by.y : 0, by.z != 0 ? vector.z / by.z : 0};
}

void CollectTree(SceneObject& object, List<Ref<SceneObject>>& all) {
    all.Add(object);
    for (SceneObject* child : object.ChildPointers()) {
        CollectTree(*child, all);
    }
}

}  // namespace

SceneObject::SceneObject(std::string name, int id) : _name(std::move(name)), _tag("Untagged"), _id(id) {}
SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active) {
    // A dying object can still be switched off, but not on again.
    if (active && _dying) return;
    // Only the object's own switch is stored here. The World is told just when it flips, so
    // repeated calls cost nothing.
    if (std::exchange(_activeSelf, active) != active) World::Get().Wake(*this);
}

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
    if (parent == _parent) return;
    // IsBelow is also true for the object itself, so this covers being its own parent. All checks
    // come before the first change, and a throw leaves the tree as it was.
    if (parent && parent->IsBelow(*this)) throw Error(fmt::format("\"{}\" cannot be put below itself", _name));
    if (_isTemplate || (parent && parent->_isTemplate)) throw Error("the tree of a template cannot be changed");
    // The world pose has to be read while the old parent is still linked; afterwards it would be
    // worked out through the new one.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();

    // What leaves a kept tree stays kept; what joins another tree shares its fate.
    _keptAcrossScenes = !parent && Root()._keptAcrossScenes;
    if (_parent != nullptr) std::erase(_parent->_children, this);
    // From here on Root() leads into the new tree, which is why the kept flag is settled before
    // this.
    _parent = parent.Get();
    if (_parent != nullptr) _parent->_children.push_back(this);
    // Needed even though setters follow: they return early when the local value happens to be
    // equal, and with Keep::LocalPose none of them runs.
    MarkMoved();
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 2 below a parent of scale 4 becomes a local scale of 0.5.
        SetLocalScale(_parent != nullptr ? DivideWherePossible(scale, _parent->Scale()) : scale);
    }
    // Activity depends on the parents, so a new parent can change it.
    World::Get().Wake(*this);
}

SceneObject& SceneObject::Root() {
    return _parent != nullptr ? _parent->Root() : *this;
}

bool SceneObject::IsBelow(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent != nullptr && _parent->IsBelow(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) RaiseIndexOutOfRange(index, ChildCount());
    return _children[static_cast<std::size_t>(index)];
}

List<Ref<SceneObject>> SceneObject::Children() const {
    return {_children.begin(), _children.end()};
}

List<Ref<SceneObject>> SceneObject::Descendants() {
    List<Ref<SceneObject>> all;
    CollectTree(*this, all);
    return all;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (SceneObject* child : _children) {
        // Siblings may share a name. If the first "Arm" has no "Hand", the search for "Arm/Hand"
        // goes on with the next "Arm".
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Ref<SceneObject> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : _children) {
        if (child->_name == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match below the
        // first child wins over a direct second child.
        if (Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return {};
}

int SceneObject::SiblingIndex() const {
    if (_parent == nullptr) return 0;
    const std::vector<SceneObject*>& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    std::vector<SceneObject*>& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index counts the siblings without this object, which has just been taken out. With A, B,
    // C, moving A to 1 gives B, A, C, and moving it to 2 gives B, C, A.
    siblings.insert(index >= 0 && index < _parent->ChildCount() ? siblings.begin() + index : siblings.end(), this);
}

// A pose that is not a number would spread to everything that looks at it, so it is refused.
void SceneObject::SetLocalPosition(Vec3 position) {
    if (position == _localPosition || !IsFinite(position)) return;
    _localPosition = position;
    MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    constexpr float kTolerableDrift = 1e-5F;
    const float squaredLength = glm::dot(rotation, rotation);
    // The squared length of a usable rotation is a normal number; zero, denormal, infinite and NaN
    // lengths are refused, as they could not be normalized.
    if (rotation == _localRotation || !std::isnormal(squaredLength)) return;
    // Products of rotations drift away from unit length. A squared length of 1.0001 is normalized,
    // one of 1.000001 is stored as it is.
    _localRotation = std::abs(squaredLength - 1) > kTolerableDrift ? glm::normalize(rotation) : rotation;
    MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (scale == _localScale || !IsFinite(scale)) return;
    _localScale = scale;
    MarkMoved();
}

Vec3 SceneObject::Position() const {
    return _parent != nullptr ? Vec3(WorldMatrix()[3]) : _localPosition;
}

Quat SceneObject::Rotation() const {
    if (_parent == nullptr) return _localRotation;
    RefreshPose();
    return _rotation;
}

Vec3 SceneObject::Scale() const {
    // Multiplied axis by axis, without regard to rotations between the levels, and worked out anew
    // on each call.
    return _parent != nullptr ? _parent->Scale() * _localScale : _localScale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent != nullptr ? _parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(_parent != nullptr ? math::Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = math::Normalize(point - Position());
    // A point at the object's own position gives no direction, and the rotation then stays.
    if (direction != math::kZero) SetRotation(math::LookRotation(direction, up));
}

void SceneObject::Rotate(Vec3 angles) {
    // The turn is multiplied on the right, which makes it act about the object's own axes.
    SetLocalRotation(_localRotation * math::Euler(angles));
}

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = math::AngleAxis(degrees, axis);
    // With the origin as point, 180 degrees about y takes an object from (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

const Mat4& SceneObject::WorldMatrix() const {
    RefreshPose();
    return _matrix;
}

std::uint32_t SceneObject::PoseVersion() const {
    // Refreshing first counts a move that nobody has read yet. Several moves between two reads
    // raise the version by one.
    RefreshPose();
    return _poseVersion;
}

Vec3 SceneObject::PointToWorld(Vec3 point) const {
    return Vec3(WorldMatrix() * Vec4(point, 1));
}

Vec3 SceneObject::PointToLocal(Vec3 point) const {
    // Undoes the poses from the root down, without inverting a matrix, so a zero scale is no
    // obstacle. With position (1, 0, 0), scale 2 and no rotation, (5, 0, 0) becomes (2, 0, 0).
    const Vec3 inParent = _parent != nullptr ? _parent->PointToLocal(point) : point;
    return DivideWherePossible(math::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

// Everything below a stale object is stale too, so the walk can stop there.
void SceneObject::MarkMoved() {
    if (std::exchange(_poseIsStale, true)) return;
    for (SceneObject* child : _children) {
        child->MarkMoved();
    }
}

void SceneObject::RefreshPose() const {
    if (!std::exchange(_poseIsStale, false)) return;
    ++_poseVersion;
    const glm::mat3 basis = glm::mat3_cast(_localRotation);
    // The columns are the rotated axes, each stretched by its scale, and then the position: a
    // point is scaled, rotated and moved, in that order.
    _matrix = Mat4(Vec4(basis[0] * _localScale.x, 0), Vec4(basis[1] * _localScale.y, 0),
                   Vec4(basis[2] * _localScale.z, 0), Vec4(_localPosition, 1));
    _rotation = _localRotation;
    if (_parent == nullptr) return;
    _matrix = _parent->WorldMatrix() * _matrix;
    // The parent's cached rotation can be read directly only because WorldMatrix() has just
    // refreshed the parent.
    _rotation = _parent->_rotation * _rotation;
}

Component& SceneObject::Add(const TypeInfo& type) {
    Component& component = World::Get().MakeComponent(*this, type);
    World::Get().Wake(component);
    return component;
}

Component& SceneObject::Add(const std::type_info& type) {
    const TypeInfo* info = TypeInfo::Find(type);
    if (info == nullptr) throw Error(fmt::format("the component {} is not registered", type.name()));
    return Add(*info);
}

bool SceneObject::Send(std::string_view operation, const Argument& argument) {
    if (!_active) return false;
    bool received = false;
    // The handles are gathered first, because an operation may add or destroy components; one that
    // has become empty is skipped.
    for (const Ref<Component>& component : GetAll<Component>()) {
        const OperationInfo* info = component ? component->GetType().FindOperation(operation) : nullptr;
        if (info == nullptr) continue;
        received = true;
        RunCallback(*component, [&] { info->call(*component, {&argument, 1}); });
    }
    return received;
}

void SceneObject::SendDown(std::string_view operation, const Argument& argument) {
    // Works on a snapshot of the tree, and each object checks its own activity in Send.
    for (const Ref<SceneObject>& object : Descendants()) {
        if (object) object->Send(operation, argument);
    }
}

void SceneObject::SendUp(std::string_view operation, const Argument& argument) {
    Send(operation, argument);
    // The parent is read after the call, so the walk follows a parent changed by the operation. An
    // inactive object does not stop it.
    if (_parent != nullptr) _parent->SendUp(operation, argument);
}

}  // namespace vantorra
