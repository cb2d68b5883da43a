#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/geometry.h"
#include "platform/physics/physics.h"

namespace vantorra::physics {

// An enabled collider as Bullet holds it. A collider that is enabled again gets a new one and so starts afresh.
struct Proxy {
    struct Touch {
        Ref<Collider> collider;
        std::uint64_t serial = 0;
    };

    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    std::shared_ptr<Geometry> geometry;
    btCollisionObject object;
    Vec3 scale;
    std::uint32_t poseVersion = 0;
    bool hasMovedSinceStep = true;
    // For a trigger: what it overlapped at the last step, by rising serial.
    std::vector<Touch> touches;
};

// A body that is falling.
struct Motion {
    explicit Motion(const Body& body);

    btSphereShape ball;
    btRigidBody rigid;
    List<Ref<Collider>> struck;
};

// All enabled colliders and bodies. Bullet's tree answers the rays and finds the pairs; its solver runs only while
// something falls, so a step without debris costs little more than the triggers that have moved.
class Space {
public:
    static Space& Get();

    Vec3 gravity{0, -9.81F, 0};

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Body& body) { _bodies.Add(&body); }
    void Remove(Body& body);

    void SyncPoses();
    std::optional<Hit> Cast(const Ray& ray, float length, LayerMask layers);
    void Step();

private:
    struct Meeting {
        void (Component::*callback)(Collider&);
        Ref<Collider> first;
        Ref<Collider> second;
    };
    struct Impact {
        Ref<Body> body;
        Contact contact;
    };

    Space();
    void Place(Proxy& proxy);
    void Follow(Proxy& proxy);
    void FindMeetings(Proxy& trigger, std::vector<Meeting>& meetings);
    std::vector<Proxy*> Neighbours(const Proxy& proxy);
    void ReportTriggers();
    void MoveBodies();
    void Launch(Body& body);
    void Halt(Body& body);
    std::vector<Impact> FindImpacts();

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;

    List<Proxy*> _proxies;
    List<Body*> _bodies;
    std::uint64_t _lastSerial = 0;
    int _syncedFrame = -1;
};

}  // namespace vantorra::physics
