/*
 * Scripts three scenarios as coroutines that wait by time or by checking a condition every frame.
 * The two carrier sorties share their stages: Board, WaitOnDeck, SendOff and, after work of their
 * own, ReturnAndLand. Those stages have to run in that order, because each relies on the carrier,
 * route or landing state that the one before has set. The survival scenario uses none of them and
 * runs a greeting and a landing check side by side.
 */
#include "modes/scripted/scenarios.h"

#include "ai/brains/surface_brains.h"
#include "ai/carrier/mothership.h"
#include "ai/team_tag.h"
#include "modes/dialogue/dialogue.h"
#include "modes/scripted/tutorial_panels.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "profile/ks_lodout_data.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The breath between one event of a scenario and the next.
constexpr float kBeat = 3;
// In seconds.
constexpr float kLandingPoll = 1;

// The values are indexes into the tutorial's _tutorialPanel list, so their order has to match the
// order of the panels there.
enum TrainingPanel { kTakeOffPanel, kRoutePanel, kAttackPanel };

}  // namespace

REGISTER_COMPONENT(MissionTraining);
REGISTER_COMPONENT(MissionArmyBattle);
REGISTER_COMPONENT(MissionSurvival);

void CarrierSortie::Describe(Type<CarrierSortie>& type) {
    type.Base<MissionBase>();
    DESCRIBE_FIELDS(_skat, _skatLandingPoint, _way1, _returnWay);
    DESCRIBE_OPERATIONS(OnApplicationPause);
    DESCRIBE_PROPERTIES(_wayReached);
}

void CarrierSortie::OnApplicationPause(bool isPaused) {
    if (isPaused) MissionCompleted();
}

void CarrierSortie::OnPlayerStarted(Ref<VehShip> playerShip) {
    log::Info("On Player Started");
    playerShip->FastLandingToMothership(_skat, _skatLandingPoint, true);
}

// Points start switched on, so both routes are hidden first; otherwise a point near the player
// could be reached and destroyed before its route begins. The callback is set here, ahead of
// SendOff, which shows the first point.
Routine CarrierSortie::Board() {
    _way1.HideAllWaypoints();
    _returnWay.HideAllWaypoints();
    _way1.OnAllPathReachedEvent = [this] { OnWayReachedEvent(); };
    while (!PlayerIsReady())
        co_await NextFrame();
    log::Info("Start mission");
    HoldCarrier();
    co_await Seconds(kBeat);
}

// Saves the speeds while zeroing them. A second call before ReleaseCarrier would save the zeros
// and leave the carrier standing for good.
void CarrierSortie::HoldCarrier() {
    _carrierOrientSpeed = std::exchange(_skat->_orientSpeed, 0);
    _carrierForwardSpeed = std::exchange(_skat->_forwardSpeed, 0);
    _skat->_dontChangeAltitude = true;
}

void CarrierSortie::ReleaseCarrier() {
    _skat->_orientSpeed = _carrierOrientSpeed;
    _skat->_forwardSpeed = _carrierForwardSpeed;
    _skat->_dontChangeAltitude = false;
}

// The landing process counts as running while the aircraft is parked, so its end means that the
// player has taken off. ReturnAndLand waits for the same flag to come back.
Routine CarrierSortie::WaitOnDeck() {
    while (_playerVehShip->GetLandingProcess())
        co_await NextFrame();
}

// There is no way back on deck until the work is done.
void CarrierSortie::SendOff() {
    _way1.Initialization();
    ReleaseCarrier();
    _playerVehShip->SetLandingTimeBlock(false);
}

// The task is taken by value, so the coroutine holds its own share of it across the waits. Landing
// is what ends the mission; the return route only shows the way and need not be flown to its end.
Routine CarrierSortie::ReturnAndLand(std::shared_ptr<MissionTask> finished) {
    ChangeTaskStatus(*finished, MissionStatusType::COMPLETED);
    log::Error("All killed");
    _playerVehShip->UnlockLandingBlock();
    // The outward route may still be showing a point, as the army battle doesn't wait for it to be
    // flown.
    _way1.HideAllWaypoints();
    _returnWay.Initialization();
    const auto land = AddTask("Task3", "Land your aircraft on flying fortress");
    while (!_playerVehShip->GetLandingProcess())
        co_await NextFrame();

    ChangeTaskStatus(*land, MissionStatusType::COMPLETED);
    log::Error("Mission complete");
    _returnWay.HideAllWaypoints();
    co_await Seconds(kBeat);
    MissionCompleted();
}

void MissionTraining::Describe(Type<MissionTraining>& type) {
    type.Base<CarrierSortie>();
    // Before a warship starts what its deactivation would end.
    type.Order(VehShip::kFrameOrder - 2);
    DESCRIBE_FIELDS(_trainingWarship, _tutrorial);
    DESCRIBE_PROPERTIES(WarshipsLeft);
}

void MissionTraining::OnStart() {
    SetWarshipsActive(false);
    MissionBase::OnStart();
    StartRoutine(Run());
}

// Only now, because the aircraft has been equipped from the loadout. The connection screen brings a fresh one.
void MissionTraining::OnPlayerStarted(Ref<VehShip> playerShip) {
    CarrierSortie::OnPlayerStarted(playerShip);
    Destroy(Find<KS_LodoutData>()->Object());
}

// Each stage polls until its condition holds, then closes its task and opens the next. The first
// panel shows at normal speed, the other two in slow motion.
Routine MissionTraining::Run() {
    _tutrorial->Object().SetActive(true);
    co_await Board();
    _tutrorial->EnableTutorial(kTakeOffPanel, false);
    co_await WaitOnDeck();

    const auto flyRoute = AddTask("Task1", "Move to NAV-POINTS");
    SendOff();
    co_await Seconds(kBeat);
    _tutrorial->EnableTutorial(kRoutePanel, true);
    log::Error("On landing up");
    // The flag stays set once the route is done, so a route finished during the pause above is not
    // missed.
    while (!_wayReached)
        co_await NextFrame();

    ChangeTaskStatus(*flyRoute, MissionStatusType::COMPLETED);
    log::Error("Reached");
    const auto sinkShips = AddTask("Task2", "Destroy all enemy ships");
    // The boats have been inactive since OnStart and appear only when they become the task.
    SetWarshipsActive(true);
    co_await Seconds(kBeat);
    _tutrorial->EnableTutorial(kAttackPanel, true);
    while (WarshipsLeft() > 0)
        co_await NextFrame();

    co_await ReturnAndLand(sinkShips);
}

// Entries whose boat no longer exists are passed over.
void MissionTraining::SetWarshipsActive(bool active) {
    for (const Ref<BoatAritifitialInteligence>& warship : _trainingWarship) {
        if (warship) warship->Object().SetActive(active);
    }
}

// Counts boats that exist, active or not. Of three boats with one destroyed, the result is 2, even
// while the others are switched off.
int MissionTraining::WarshipsLeft() const {
    const auto exists = [](const Ref<BoatAritifitialInteligence>& warship) { return bool(warship); };
    return static_cast<int>(std::count_if(_trainingWarship.begin(), _trainingWarship.end(), exists));
}

void MissionArmyBattle::Describe(Type<MissionArmyBattle>& type) {
    type.Base<CarrierSortie>();
    DESCRIBE_PROPERTIES(EnemiesLeft);
}

void MissionArmyBattle::OnStart() {
    // Taken once: units that appear later are not part of the battle's count.
    _allObjects = FindAll<AritifitialInteligence>();
    MissionBase::OnStart();
    StartRoutine(Run());
}

Routine MissionArmyBattle::Run() {
    co_await Board();
    co_await WaitOnDeck();
    SendOff();
    co_await Seconds(kBeat);

    log::Error("On landing up");
    const auto helpArmy = AddTask("Task2", "Help your ally army");
    co_await Seconds(kBeat);
    while (EnemiesLeft() > 0)
        co_await NextFrame();

    co_await ReturnAndLand(helpArmy);
}

// Destroyed units drop out because their references test false. Each remaining unit needs an
// ArtifitialIntelegenceTeam, which is used without a check.
int MissionArmyBattle::EnemiesLeft() const {
    if (!_playerVehShip) return 0;
    const auto isEnemy = [team = _playerVehShip->Pilot->Team](const Ref<AritifitialInteligence>& unit) {
        return unit && unit->Get<ArtifitialIntelegenceTeam>()->GetTeam() != team;
    };
    return static_cast<int>(std::count_if(_allObjects.begin(), _allObjects.end(), isEnemy));
}

void MissionSurvival::Describe(Type<MissionSurvival>& type) {
    type.Base<MissionBase>();
}

void MissionSurvival::OnStart() {
    MissionBase::OnStart();
    StartRoutine(Greet());
    StartRoutine(WatchForLanding());
}

Routine MissionSurvival::Greet() {
    co_await Seconds(kBeat);
    UW_Dialogue::Dialogue("SurvivalDialog1", true);
}

Routine MissionSurvival::WatchForLanding() {
    for (;;) {
        co_await Seconds(kLandingPoll);
        // The ship is tested on each round because there may be none yet.
        if (_playerVehShip && _playerVehShip->GetLandingComplete()) MissionCompleted();
    }
}

}  // namespace vantorra
