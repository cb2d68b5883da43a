// Demo turrets that the arrow keys turn.
#include "platform/input/input.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

using input::Key;

enum Axis { kPitch, kYaw };

float Direction(Key lowers, Key raises) {
    // Holding both keys gives 0, the same as holding neither.
    return (input::KeyHeld(raises) ? 1.0F : 0.0F) - (input::KeyHeld(lowers) ? 1.0F : 0.0F);
}

// Turns about one of its own axes, between `angle` and `kUpperLimit` degrees.
template <Axis kAxis, int kUpperLimit>
class LimitedRotator : public Component {
public:
    int turnSpeed = 50;
    // This is the lower limit in degrees, and it has to be no greater than kUpperLimit for the
    // clamp to work.
    int angle = -1;

    static void Describe(Type<LimitedRotator>& type) { DESCRIBE_FIELDS(turnSpeed, angle); }

private:
    void OnFrame() override {
        // A growing pitch points the barrel down, so the Down key is the one that raises the
        // number.
        const float direction = kAxis == kPitch ? Direction(Key::Up, Key::Down) : Direction(Key::Left, Key::Right);
        Vec3 angles = Object().LocalEuler();
        // An angle just below zero can be read back as 350. Brought into the range around zero it
        // is -10, which limits of -30 and 30 leave alone; without this step the clamp would throw
        // it to 30.
        const float turned =
            math::DeltaAngle(0, angles[kAxis] + direction * static_cast<float>(turnSpeed) * time::Delta());
        // The clamp runs with no key held too, so a pose outside the limits is pulled inside on
        // the first frame.
        angles[kAxis] = math::Clamp(turned, static_cast<float>(angle), kUpperLimit);
        Object().SetLocalEuler(angles);
    }
};

using Howitzer = LimitedRotator<kPitch, -10>;
using Howitzer_rot = LimitedRotator<kYaw, 30>;
using MainGun = LimitedRotator<kPitch, 10>;
using SAM = LimitedRotator<kPitch, 0>;

// Turns freely about the vertical.
class Turret : public Component {
public:
    float turnSpeed = 1;

    static void Describe(Type<Turret>& type) { DESCRIBE_FIELDS(turnSpeed); }

private:
    void OnFrame() override {
        // The speed is in degrees per second, since the step is scaled by the length of the frame.
        Object().SetLocalEuler(Object().LocalEuler() +
                               math::kUp * Direction(Key::Left, Key::Right) * turnSpeed * time::Delta());
    }
};

REGISTER_COMPONENT(Howitzer);
REGISTER_COMPONENT(Howitzer_rot);
REGISTER_COMPONENT(MainGun);
REGISTER_COMPONENT(SAM);
REGISTER_COMPONENT(Turret);

}  // namespace
}  // namespace vantorra
