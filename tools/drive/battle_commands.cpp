// Commands that fly the player's aircraft and set a battle up around it.
#include "drive/autopilot.h"
#include "drive/driver.h"
#include "modes/game_mode.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/relay/view.h"
#include "platform/scene/scene.h"
#include "vehicles/veh_ship.h"

namespace vantorra::drive {
namespace {

// Both engaging and letting go use this one name, so a new engagement replaces the pilot that is
// flying and there is never more than one in the driver's map.
constexpr const char* kAutopilot = "autopilot";

// Reads three words in a row from `first` on; a missing word or one that is no number fails the
// command.
Vec3 PointAt(const Words& words, int first) {
    return {words.Number(first), words.Number(first + 1), words.Number(first + 2)};
}

// Fails the command instead of handing out null, so callers need no check. `hasArrived` in Reach
// calls it after every frame, so losing the aircraft on the way ends the wait at once rather than
// after 90 seconds.
VehShip& OwnVehicle() {
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    if (!vehicle) Fail("the player has no aircraft");
    return *vehicle;
}

// The driver copies its actions before it runs them, so the autopilot's memory lives outside the action.
void Engage(Driver& driver, Autopilot autopilot) {
    Autopilot::LetGo();
    // Every copy of the action shares the one Autopilot through the pointer. Nothing flies yet:
    // the first Fly comes with the next Driver::Step.
    driver.EveryFrame(kAutopilot, [pilot = std::make_shared<Autopilot>(std::move(autopilot))] { pilot->Fly(); });
}

void Disengage(Driver& driver, const Words&) {
    // The pilot has to be out of the map before the step below, or that step would run Fly once
    // more. With no pilot engaged this does nothing. The step then gives the game one frame with
    // the controls let go.
    driver.EveryFrame(kAutopilot, nullptr);
    Autopilot::LetGo();
    driver.Step();
}

Autopilot::Guns GunsOf(const Words& words) {
    // No word means both guns. The first flag of the result is the cannon and the second the
    // missiles, so "cannon" gives {true, false} and "none" gives {false, false}.
    const std::string guns = words.Count() > 0 ? words.Text(0) : "both";
    if (guns != "both" && guns != "cannon" && guns != "missiles" && guns != "none") Fail("there are no " + guns);
    return {guns == "both" || guns == "cannon", guns == "both" || guns == "missiles"};
}

// Each engagement of the newcomer slips differently, and the same in every run of a seed.
Autopilot AsNewcomer(Driver& driver, Autopilot autopilot) {
    // Counts the engagements of both newcomer commands together. With seed 7 they get 7001, 7002
    // and so on, without a seed 1, 2 and so on; neighbouring seeds share no number for the first
    // 1000 engagements.
    static std::uint64_t engagements = 0;
    return std::move(autopilot).AsNewcomer(driver.GetOptions().seed.value_or(0) * 1000 + ++engagements);
}

// An object is looked for in every frame, since it may move or appear later.
Autopilot::Destination DestinationOf(const Words& words) {
    // The first word alone decides: if it reads as a number, three coordinates are expected and
    // read right here, so a missing one fails the command before anything flies.
    if (strings::TryParseFloat(words.Text(0))) return [point = PointAt(words, 0)] { return point; };
    // The name is copied into the function, which outlives the words of the line. A leading #
    // means a tag: "#Gate" looks for the tag "Gate". An object that is not there gives no
    // destination instead of a failure.
    return [name = words.Text(0)]() -> std::optional<Vec3> {
        const Ref<SceneObject> object = name.starts_with('#') ? FindWithTag(name.substr(1)) : FindObject(name);
        return object ? std::optional(object->Position()) : std::nullopt;
    };
}

void Reach(Driver& driver, const Words& words) {
    constexpr float kPatience = 90;
    const Autopilot::Destination destination = DestinationOf(words);
    Engage(driver, Autopilot::FlyingTo(destination));
    // A gate or a power-up is gone once the aircraft has reached it.
    const auto hasArrived = [&] {
        const std::optional<Vec3> goal = destination();
        return !goal || math::Distance(OwnVehicle().Object().Position(), *goal) < Autopilot::kArrivalDistance;
    };
    // An object missing from the start has to be caught here, because `hasArrived` takes a missing
    // goal for a reached one and a misspelt name would succeed at once.
    if (!destination()) Fail("the scene has no " + words.Text(0));
    if (!driver.RunUntil(hasArrived, kPatience)) Fail("the aircraft did not get there");
    Disengage(driver, words);
}

void WaitAircraft(Driver& driver, const Words& words) {
    const auto isFlying = [] {
        // A missing aircraft only means waiting on, unlike in OwnVehicle, as it may not have been
        // created yet.
        const Ref<VehShip> vehicle = GameMode::LocalVehicle();
        return vehicle && vehicle->_ship && !vehicle->Vehicle_Death && vehicle->_switchControlTimer <= 0;
    };
    Autopilot::LetGo();
    if (!driver.RunUntil(isFlying, words.NumberOr(0, Driver::kDefaultPatience))) Fail("the player is not flying");
}

void PutAircraft(Driver&, const Words& words) {
    VehShip& vehicle = OwnVehicle();
    vehicle.Freeze();
    vehicle.Object().SetPosition(PointAt(words, 0));
    // The words give yaw before pitch, but the angles take pitch first: "0 50 0 90 10" puts the
    // aircraft at (0, 50, 0) with the angles (10, 90, 0).
    vehicle.Object().SetEuler({words.NumberOr(4, 0), words.NumberOr(3, 0), 0});
    // Reads the object's new rotation, so it has to come after SetEuler.
    vehicle.FaceLike(vehicle.Object());
}

void Spawn(Driver&, const Words& words) {
    const Ref<SceneObject> original = content::FindTemplate(words.Text(0));
    if (!original) Fail("there is no template " + words.Text(0));
    const Quat rotation = math::Euler(0, words.NumberOr(4, 0), 0);
    // The template itself decides: one with a view is created through the relay, any other by the
    // scene's own Instantiate.
    original->Get<relay::View>() ? relay::Instantiate(original, PointAt(words, 1), rotation)
                                 : Instantiate(original, PointAt(words, 1), rotation);
}

void AddTemplates(Driver&, const Words& words) {
    // The YAML is a single word, so it needs double quotes as soon as it has a space in it.
    content::AddTemplates(content::Node::Parse(words.Text(0), "the script"));
}

const bool kAdded = AddCommands({
    {"autopilot attack", "[cannon|missiles|none]: hunts the nearest enemy from now on, with mouse and keys",
     [](Driver& driver, const Words& words) { Engage(driver, Autopilot::Attacking(GunsOf(words))); }},
    {"autopilot to", "OBJECT|X Y Z: flies there from now on",
     [](Driver& driver, const Words& words) { Engage(driver, Autopilot::FlyingTo(DestinationOf(words))); }},
    {"newcomer attack", "[cannon|missiles|none]: as `autopilot attack`, with a new player's slow eyes and rough hand",
     [](Driver& driver, const Words& words) {
         Engage(driver, AsNewcomer(driver, Autopilot::Attacking(GunsOf(words))));
     }},
    {"newcomer to", "OBJECT|X Y Z: as `autopilot to`, with a new player's slow eyes and rough hand",
     [](Driver& driver, const Words& words) {
         Engage(driver, AsNewcomer(driver, Autopilot::FlyingTo(DestinationOf(words))));
     }},
    {"autopilot reach", "OBJECT|X Y Z: flies there, waits until it has arrived and lets go", Reach},
    {"autopilot off", ": lets go of the controls", Disengage},
    {"wait aircraft", "[SECONDS]: centres the mouse and waits until the player's aircraft answers to it", WaitAircraft},
    {"put aircraft", "X Y Z [YAW] [PITCH]: stops the player's aircraft there", PutAircraft},
    {"spawn", "TEMPLATE X Y Z [YAW]: creates it, in the whole room if it has a view", Spawn},
    {"add templates", "YAML: registers templates that the game does not ship", AddTemplates, false},
});

}  // namespace
}  // namespace vantorra::drive
