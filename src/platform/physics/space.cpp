/*
 * Keeps enabled colliders and bodies in one Bullet world and draws ray hits, trigger events and
 * falling motion from it. Each collider is held through a Proxy, whose pose and scale SyncPoses
 * copies from the scene object when its pose version has changed. A step syncs the poses, moves
 * the bodies and reports what they struck, then compares trigger overlaps with those of the step
 * before. Game code runs from both kinds of report, so events are first gathered in full and their
 * Refs are checked again on delivery.
 */
#include "platform/physics/space.h"

#include "platform/scene/scene.h"

namespace vantorra::physics {
namespace {

constexpr int kColliderGroup = 1;
constexpr int kBodyGroup = 2;
constexpr float kScaleTolerance = 0.001F;

// Bodies have none.
Proxy* ProxyOf(const btBroadphaseProxy& entry) {
    // The group must be checked before the cast, because a falling body's user pointer is a Body
    // and not a Proxy.
    if (entry.m_collisionFilterGroup != kColliderGroup) return nullptr;
    return static_cast<Proxy*>(static_cast<btCollisionObject*>(entry.m_clientObject)->getUserPointer());
}

template <class Call>
void TellComponents(SceneObject& object, Call call) {
    // Each Ref is tested just before its call, as an earlier callback may have destroyed a later
    // component.
    for (const Ref<Component>& component : object.GetAll<Component>()) {
        if (component) RunCallback(*component, [&] { call(*component); });
    }
}

// Finds the nearest crossing in whatever order the tree offers its entries: each hit shortens
// _length, which is the limit for the next Cross, so a later hit replaces an earlier one only from
// within that distance.
class NearestHit final : public btBroadphaseRayCallback {
public:
    NearestHit(const Ray& ray, float length, LayerMask layers) : _ray(ray), _length(length), _layers(layers) {
        m_lambda_max = length;
        for (int axis = 0; axis < 3; ++axis) {
            // The tree's box test multiplies by these inverses, so an axis without movement gets a
            // huge number instead of a division by zero. A ray straight down, (0, -1, 0), gets -1
            // for y and the large value for x and z, and only its y sign is set.
            m_rayDirectionInverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
    }

    bool process(const btBroadphaseProxy* entry) override {
        const Proxy* proxy = ProxyOf(*entry);
        if (proxy == nullptr || (MaskOf(proxy->collider->Object().Layer()) & _layers) == 0) return true;

        const btTransform& pose = proxy->object.getWorldTransform();
        // Multiplying the vector from the left applies the inverse rotation. The pose has no
        // scale, so a distance found in the shape's space also holds along the world ray.
        const Ray local{FromBullet(pose.invXform(ToBullet(_ray.origin))),
                        FromBullet(ToBullet(_ray.direction) * pose.getBasis())};
        if (proxy->geometry->Contains(local.origin)) return true;
        if (const std::optional<Crossing> crossing = proxy->geometry->Cross(local, _length)) {
            _length = crossing->distance;
            hit = {proxy->collider, _ray.PointAt(_length), FromBullet(pose.getBasis() * ToBullet(crossing->normal)),
                   _length};
        }
        return true;
    }

    std::optional<Hit> hit;

private:
    Ray _ray;
    float _length;
    LayerMask _layers;
};

}  // namespace

// The rigid body starts with a placeholder inertia, replaced as soon as the ball has worked out
// its own: mass 2 and radius 0.5 give 0.4 * 2 * 0.25 = 0.2 on each axis. There is no motion state,
// so Launch and MoveBodies write and read the pose directly.
Motion::Motion(const Body& body) : ball(body.radius), rigid(body.mass, nullptr, &ball, btVector3(1, 1, 1)) {
    btVector3 inertia;
    ball.calculateLocalInertia(body.mass, inertia);
    rigid.setMassProps(body.mass, inertia);
    rigid.setRestitution(body.bounce);
    rigid.setActivationState(DISABLE_DEACTIVATION);
    // A fast ball is swept, or it would pass through terrain, which has no thickness.
    rigid.setCcdMotionThreshold(body.radius);
    // The sweep sets in once a step moves the ball by more than its radius, and it uses a sphere
    // of half the size.
    rigid.setCcdSweptSphereRadius(body.radius / 2);
}

Space& Space::Get() {
    // Never destroyed: colliders may outlive every static.
    static Space* space = new Space();
    return *space;
}

Space::Space() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    // Bullet then refreshes only the boxes of active objects. Colliders are marked as sleeping in
    // Add, so Follow has to update theirs.
    _world.setForceUpdateAllAabbs(false);
}

void Space::Add(Collider& collider) {
    std::shared_ptr<Geometry> geometry = collider.BuildGeometry();
    if (!geometry) return;

    collider._proxy = std::make_unique<Proxy>();
    Proxy& proxy = *collider._proxy;
    proxy.collider = &collider;
    // Serials are never reused, which lets a trigger tell a collider that was enabled again from
    // the one it touched before.
    proxy.serial = ++_lastSerial;
    proxy.geometry = std::move(geometry);
    proxy.scale = collider.Object().Scale();
    proxy.object.setCollisionShape(&proxy.geometry->Shape());
    proxy.object.setUserPointer(&proxy);
    // Bullet multiplies the restitutions of both sides, so with 1 here the body's bounce alone
    // decides: 0.5 * 1 stays 0.5.
    proxy.object.setRestitution(1);
    proxy.object.setActivationState(ISLAND_SLEEPING);
    // The pose and shape must be set before the object joins the world, which computes its box on
    // entry.
    Place(proxy);

    const bool stopsBodies = !collider.isTrigger && !collider.Get<Body>();
    // Colliders never pair with each other, since their mask holds at most the body group. With
    // mask 0, triggers and colliders on a Body's own object pair with nothing, yet stay in the
    // tree for rays and for Neighbours.
    _world.addCollisionObject(&proxy.object, kColliderGroup, stopsBodies ? kBodyGroup : 0);
    _proxies.Add(&proxy);
}

void Space::Remove(Collider& collider) {
    // A collider without geometry never got a proxy, so there is nothing to take out.
    if (!collider._proxy) return;
    // The proxy owns the Bullet object and must leave the world and the list before it is
    // destroyed.
    _world.removeCollisionObject(&collider._proxy->object);
    _proxies.Remove(collider._proxy.get());
    collider._proxy.reset();
}

void Space::Remove(Body& body) {
    Halt(body);
    _bodies.Remove(&body);
}

void Space::Place(Proxy& proxy) {
    const SceneObject& object = proxy.collider->Object();
    const Quat rotation = object.Rotation();
    // The centre is turned with the object but not scaled again, as the geometry already has its
    // final size. An object at (10, 0, 0) turned half round the y axis, with its centre at (1, 0,
    // 0), puts the shape at (9, 0, 0).
    proxy.object.setWorldTransform(ToBullet(object.Position() + rotation * proxy.geometry->Center(), rotation));
    proxy.poseVersion = object.PoseVersion();
    proxy.hasMovedSinceStep = true;
}

void Space::Follow(Proxy& proxy) {
    const Vec3 scale = proxy.collider->Object().Scale();
    // The comparison is with the scale last built for, so small changes add up: going from 1 to
    // 1.0005 on one axis rebuilds nothing, going on to 1.0015 does.
    if (math::Distance(scale, proxy.scale) > kScaleTolerance) {
        proxy.scale = scale;
        if (std::shared_ptr<Geometry> resized = proxy.collider->BuildGeometry()) {
            // Cached pairs may hold collision data made for the old shape, so they are dropped
            // before the shape changes.
            _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy.object.getBroadphaseHandle(),
                                                                       &_dispatcher);
            // The object must point to the new shape before the assignment below lets go of the
            // old one. If no geometry could be built, the old shape stays in use.
            proxy.object.setCollisionShape(&resized->Shape());
            proxy.geometry = std::move(resized);
        }
    }
    Place(proxy);
    _world.updateSingleAabb(&proxy.object);
}

void Space::SyncPoses() {
    _syncedFrame = time::FrameCount();
    for (Proxy* proxy : _proxies) {
        if (proxy->poseVersion != proxy->collider->Object().PoseVersion()) Follow(*proxy);
    }
}

std::optional<Hit> Space::Cast(const Ray& ray, float length, LayerMask layers) {
    if (_syncedFrame != time::FrameCount()) SyncPoses();
    NearestHit nearest(ray, length, layers);
    _broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.PointAt(length)), nearest);
    return nearest.hit;
}

void Space::Step() {
    // Bodies should strike colliders where these stand now. The trigger tests use the same synced
    // poses, so a pose changed by MoveBodies counts for them from the next step, unless a callback
    // syncs again.
    SyncPoses();
    MoveBodies();
    ReportTriggers();
    // What moves in the rest of this frame is still to be seen by the frame's first ray.
    _syncedFrame = -1;
}

std::vector<Proxy*> Space::Neighbours(const Proxy& proxy) {
    struct Collector final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* entry) override {
            if (Proxy* neighbour = ProxyOf(*entry)) found.push_back(neighbour);
            return true;
        }

        std::vector<Proxy*> found;
    } collector;

    const btBroadphaseProxy& entry = *proxy.object.getBroadphaseHandle();
    _broadphase.aabbTest(entry.m_aabbMin, entry.m_aabbMax, collector);
    // The tree's order depends on its layout; sorting by serial gives callbacks a stable order and
    // keeps touches rising. The result includes the proxy itself, which FindMeetings filters out.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Proxy* first, const Proxy* second) { return first->serial < second->serial; });
    return std::move(collector.found);
}

// Takes the last step's touches and sorts them into enter, stay and exit. With triggers of serial
// 3 and 7, the pair is found from 3 only, and 7 skips it.
void Space::FindMeetings(Proxy& trigger, std::vector<Meeting>& meetings) {
    Collider& own = *trigger.collider;
    std::vector<Proxy::Touch> before = std::exchange(trigger.touches, {});
    for (Proxy* other : Neighbours(trigger)) {
        // Of two triggers the older one keeps the record.
        if (other->collider->isTrigger && other->serial <= trigger.serial) continue;
        if (&other->collider->Object() == &own.Object() || own.Ignores(*other->collider)) continue;

        const auto known = std::find_if(before.begin(), before.end(),
                                        [other](const Proxy::Touch& touch) { return touch.serial == other->serial; });
        const bool touched = known != before.end();
        // If neither side has moved, the last answer still holds and the costly shape test is
        // skipped.
        const bool touches = trigger.hasMovedSinceStep || other->hasMovedSinceStep
                                 ? Overlap(*trigger.geometry, trigger.object.getWorldTransform(), *other->geometry,
                                           other->object.getWorldTransform())
                                 : touched;
        if (!touches) continue;
        // Only a confirmed touch is struck off; a known neighbour that no longer overlaps remains
        // in the old list and becomes an exit below.
        if (touched) before.erase(known);
        trigger.touches.push_back({other->collider, other->serial});
        meetings.push_back({touched ? &Component::OnTriggerStay : &Component::OnTriggerEnter, own, other->collider});
    }
    for (const auto& [collider, serial] : before) {
        // A collider that was disabled meanwhile gets no exit. One touched as serial 5 and enabled
        // again as 9 also gets none, and counts as new if it overlaps.
        const bool hasLeft = collider && collider->_proxy && collider->_proxy->serial == serial;
        if (hasLeft) meetings.push_back({&Component::OnTriggerExit, own, collider});
    }
}

void Space::ReportTriggers() {
    std::vector<Meeting> meetings;
    for (Proxy* proxy : _proxies) {
        if (proxy->collider->isTrigger) FindMeetings(*proxy, meetings);
    }
    // The flags are cleared in a second pass because several triggers may need to read the same
    // collider's flag.
    for (Proxy* proxy : _proxies) {
        proxy->hasMovedSinceStep = false;
    }

    // Only now does game code run, which may add and remove colliders.
    for (const Meeting& meeting : meetings) {
        // An earlier callback in this loop may have ended either side.
        if (!meeting.first || !meeting.second || !meeting.first->IsLive() || !meeting.second->IsLive()) continue;
        for (const auto& sides : {std::pair(meeting.first, meeting.second), std::pair(meeting.second, meeting.first)}) {
            if (!sides.first) continue;
            TellComponents(sides.first->Object(), [&](Component& component) {
                // The other side is tested before each call, since the component called just
                // before may have destroyed it.
                if (sides.second) (component.*meeting.callback)(*sides.second);
            });
        }
    }
}

void Space::Launch(Body& body) {
    if (!body._motion) {
        body._motion = std::make_unique<Motion>(body);
        body._motion->rigid.setUserPointer(&body);
        body._motion->rigid.setWorldTransform(ToBullet(body.Object().Position(), body.Object().Rotation()));
        _world.addRigidBody(&body._motion->rigid, kBodyGroup, kColliderGroup);
    }
    btRigidBody& rigid = body._motion->rigid;
    rigid.setCenterOfMassTransform(ToBullet(body.Object().Position(), body.Object().Rotation()));
    // This has to follow addRigidBody, which gives the body the world's own gravity.
    rigid.setGravity(ToBullet(gravity * body.gravityScale));
    // Dividing, unlike subtracting, lets strong drag slow the body without ever reversing it: with
    // drag times step at 0.25, a speed of 10 becomes 8.
    rigid.setLinearVelocity(ToBullet(body._velocity / (1 + body.drag * time::kPhysicsStep)));
    rigid.setAngularVelocity(ToBullet(body._spin / (1 + body.angularDrag * time::kPhysicsStep)));
}

void Space::Halt(Body& body) {
    if (!body._motion) return;
    _world.removeRigidBody(&body._motion->rigid);
    body._motion.reset();
}

void Space::MoveBodies() {
    bool anyFalls = false;
    for (Body* body : _bodies) {
        body->isKinematic ? Halt(*body) : Launch(*body);
        anyFalls |= !body->isKinematic;
    }
    if (!anyFalls) return;

    // With zero substeps Bullet advances by exactly this time in one go, without saving up or
    // interpolating.
    _world.stepSimulation(time::kPhysicsStep, 0);
    for (Body* body : _bodies) {
        if (!body->_motion) continue;
        const btRigidBody& rigid = body->_motion->rigid;
        body->Object().SetPosition(FromBullet(rigid.getCenterOfMassPosition()));
        // With frozen rotation the scene keeps its own, and the next Launch writes that back into
        // the rigid body.
        if (!body->freezeRotation) body->Object().SetRotation(FromBullet(rigid.getOrientation()));
        body->_velocity = FromBullet(rigid.getLinearVelocity());
        body->_spin = FromBullet(rigid.getAngularVelocity());
    }
    for (const Impact& impact : FindImpacts()) {
        if (!impact.body) continue;
        TellComponents(impact.body->Object(),
                       [&](Component& component) { component.OnCollisionEnter(impact.contact); });
    }
}

// Turns Bullet's contact manifolds into first strikes. A manifold lasts over many steps, so the
// struck list keeps a resting ball from reporting the same collider each time. The casts rely on
// the filter groups, which pair a body only with a collider.
std::vector<Space::Impact> Space::FindImpacts() {
    std::vector<Impact> impacts;
    for (int index = 0; index < _dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(index);
        const bool bodyIsFirst = btRigidBody::upcast(manifold.getBody0()) != nullptr;
        Body& body = *static_cast<Body*>((bodyIsFirst ? manifold.getBody0() : manifold.getBody1())->getUserPointer());
        const Ref<Collider> other =
            static_cast<Proxy*>((bodyIsFirst ? manifold.getBody1() : manifold.getBody0())->getUserPointer())->collider;

        List<Ref<Collider>>& struck = body._motion->struck;
        if (manifold.getNumContacts() == 0) {
            // The boxes still overlap but the surfaces have parted; the next touch counts as a new
            // strike.
            struck.Remove(other);
        } else if (!struck.Contains(other)) {
            struck.Add(other);
            const btManifoldPoint& point = manifold.getContactPoint(0);
            // Bullet's normal points from the second object to the first, and the contact wants it
            // to point at the body. For a ball on a floor, (0, 1, 0) stays when the ball is first,
            // and (0, -1, 0) is flipped when it is second.
            const Vec3 normal = FromBullet(point.m_normalWorldOnB) * (bodyIsFirst ? 1.0F : -1.0F);
            impacts.push_back({body, {other, FromBullet(point.getPositionWorldOnB()), normal}});
        }
    }
    return impacts;
}

}  // namespace vantorra::physics
