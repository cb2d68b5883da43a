/*
 * Checks rays, trigger reports and moving bodies in scenes whose distances can be worked out by
 * hand. TouchDiary turns the callbacks of the physics step into a string, and TakeDiary steps the
 * scene and empties that string, so each expectation covers just what happened since the one
 * before. Order within a string counts too.
 */
#include "platform/physics/physics.h"

#include "platform/physics/body.h"
#include "platform/scene/type.h"
#include "support/scene_test.h"

namespace vantorra::physics {
namespace {

// Writes down what it is told, as "+Name", "-Name" and "!Name".
class TouchDiary : public Component {
public:
    std::string entries;

    void OnTriggerEnter(Collider& other) override { entries += "+" + other.Object().Name(); }
    void OnTriggerExit(Collider& other) override { entries += "-" + other.Object().Name(); }
    void OnCollisionEnter(const Contact& contact) override { entries += "!" + contact.other->Object().Name(); }
};

// Registration lets the scene texts below name the component.
REGISTER_COMPONENT(TouchDiary);

class PhysicsTest : public SceneTest {
protected:
    std::string TakeDiary(const std::string& name) {
        Step(3);
        // Reading also clears, so an entry is never counted by two expectations.
        return std::exchange(FindObject(name)->Get<TouchDiary>()->entries, "");
    }
};

TEST_F(PhysicsTest, RaysFindTheNearestSurfaceOfEveryShape) {
    Open(R"(
Sea: {layer: 13, position: [0, -130, 0], BoxCollider: {size: [8000, 40, 8000], center: [0, -20, 0]}}
Crate: {position: [0, 0, 100], rotation: [0, 45, 0], scale: 2, BoxCollider: {size: [5, 5, 5]}}
Ball: {position: [100, 0, 0], SphereCollider: {radius: 4, isTrigger: true}}
Hull: {position: [-100, 0, 0], CapsuleCollider: {radius: 2, length: 10}}
Hill: {layer: 13, position: [0, 0, -100], MeshCollider: {}, children: {Rock: {scale: 20, MeshRenderer: {mesh: cube}}}}
Area: {BoxCollider: {size: [1000, 400, 1000], isTrigger: true}}
)");
    // The distances follow from the scene. The crate is 5 * 2 = 10 wide and turned by 45 degrees,
    // so its edge is 5 * sqrt(2) nearer than its centre. The hull's length of 10 includes its
    // round ends: from z = 50 it is struck after 50 - 5 = 45. The last ray starts at the ball's
    // centre and passes out of it to the sea.
    struct Case {
        Vec3 origin;
        Vec3 direction;
        const char* struck;
        float distance;
    };
    for (const Case& ray : std::initializer_list<Case>{
             {{3000, 0, 3000}, -math::kUp, "Sea", 130},
             {{}, math::kForward, "Crate", 100 - 5 * std::sqrt(2.0F)},
             {{}, math::kRight, "Ball", 96},
             {{}, -math::kRight, "Hull", 98},
             {{-100, 0, 50}, -math::kForward, "Hull", 45},
             {{}, -math::kForward, "Hill", 90},
             {{0, 300, 300}, -math::kUp, "Area", 100},
             {{100, 0, 0}, -math::kUp, "Sea", 130},
         }) {
        const std::optional<Hit> hit = CastRay(ray.origin, ray.direction);
        ASSERT_TRUE(hit) << ray.struck;
        EXPECT_EQ(hit->collider->Object().Name(), ray.struck);
        EXPECT_NEAR(hit->distance, ray.distance, 0.01) << ray.struck;
        EXPECT_LT(math::Dot(hit->normal, ray.direction), 0) << ray.struck;
    }
    // The origin lies inside Area, whose top would be 200 above: a ray does not strike the shape
    // that it starts in.
    EXPECT_FALSE(CastRay({}, math::kUp));
    // The near face of the hill is at z = -90, so the line ends one unit short of it.
    EXPECT_FALSE(CastLine({}, {0, 0, -89}));
    // The crate is in the way, but is not in layer 13.
    EXPECT_FALSE(CastLine({}, {0, 0, 200}, MaskOf(13)));
}

TEST_F(PhysicsTest, RaysFollowMovedResizedAndDisabledColliders) {
    Open("Ball: {position: [0, 0, 50], SphereCollider: {radius: 1}}");
    SceneObject& ball = *FindObject("Ball");
    ball.SetPosition({0, 0, 80});
    ball.SetLocalScale(math::kOne * 10.0F);
    Step();
    // The radius grows with the scale: 80 - 1 * 10 = 70.
    EXPECT_FLOAT_EQ(CastRay({}, math::kForward)->distance, 70);

    ball.Get<Collider>()->SetEnabled(false);
    EXPECT_FALSE(CastRay({}, math::kForward));
}

TEST_F(PhysicsTest, TriggersReportEachCrossingOnce) {
    Open(R"(
Area: {BoxCollider: {size: [1500, 400, 1500], isTrigger: true}}
Land: {position: [0, -600, 0], scale: 400, MeshRenderer: {mesh: cube}, MeshCollider: {}}
Craft: {CapsuleCollider: {radius: 2, length: 10, isTrigger: true}, TouchDiary: {}}
)");
    SceneObject& craft = *FindObject("Craft");
    EXPECT_EQ(TakeDiary("Craft"), "+Area");

    // The craft reaches 5 forward and 2 down. The area ends at z = 750, so at 754 the tail is
    // still inside and at 756 it is out. The land's top is at -400, which the craft clears at -397
    // and cuts at -399. In the jump back to the origin, the new contact is reported before the
    // lost one.
    const std::pair<Vec3, const char*> flight[] = {
        {{0, 0, 754}, ""},       {{0, 0, 756}, "-Area"},    {{0, -397, 0}, ""},
        {{0, -399, 0}, "+Land"}, {{0, 0, 0}, "+Area-Land"},
    };
    for (const auto& [position, expected] : flight) {
        craft.SetPosition(position);
        EXPECT_EQ(TakeDiary("Craft"), expected) << position.y << " " << position.z;
    }

    craft.Get<Collider>()->SetEnabled(false);
    // Switching a collider off ends its contacts without an exit report, and so does destroying
    // the other side below; switching it on again reports an entry anew.
    EXPECT_EQ(TakeDiary("Craft"), "");
    craft.Get<Collider>()->SetEnabled(true);
    EXPECT_EQ(TakeDiary("Craft"), "+Area");
    Destroy(FindObject("Area"));
    EXPECT_EQ(TakeDiary("Craft"), "");
}

TEST_F(PhysicsTest, IgnoredPairsAndTwoSolidsNeverMeet) {
    Open(R"(
Nose: {SphereCollider: {isTrigger: true}, TouchDiary: {}}
Tail: {SphereCollider: {}, TouchDiary: {}}
Rock: {SphereCollider: {}}
)");
    // Asking from one side is enough: Nose must not report Tail either.
    FindObject("Tail")->Get<Collider>()->Ignore(*FindObject("Nose")->Get<Collider>());
    EXPECT_EQ(TakeDiary("Nose"), "+Rock");
    EXPECT_EQ(TakeDiary("Tail"), "");
}

TEST_F(PhysicsTest, AFastBodyFallsThroughTriggersAndStopsOnThinGround) {
    Open(R"(
Ground: {position: [0, -50, 0], scale: 100, MeshRenderer: {mesh: cube}, MeshCollider: {}}
Cloud: {position: [0, 50, 0], BoxCollider: {size: [50, 10, 50], isTrigger: true}}
Wreck: {position: [0, 100, 0], Body: {mass: 2, bounce: 0}, TouchDiary: {}}
Carried: {position: [0, 100, 0], Body: {isKinematic: true}}
)");
    const Ref<Body> wreck = FindObject("Wreck")->Get<Body>();
    wreck->AddForce({0, -12'000, 0});
    // The force acts on the velocity at once, as 12,000 / 2 * 0.02 = 120 for a step of 0.02
    // seconds.
    EXPECT_FLOAT_EQ(wreck->Velocity().y, -120);

    RunFor(3);
    // An entry for the cloud would come first, since the wreck falls through it on the way down.
    EXPECT_TRUE(TakeDiary("Wreck").starts_with("!Ground"));
    // The ground's top is at zero, so the wreck's centre rests one radius above it.
    EXPECT_NEAR(wreck->Object().Position().y, wreck->radius, 0.2);
    EXPECT_EQ(FindObject("Carried")->Position().y, 100);
}

}  // namespace
}  // namespace vantorra::physics
