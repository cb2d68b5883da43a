/*
 * Leads a new player through the training flight as one long coroutine. TutorialFlow awaits the
 * lessons one after another; each shows messages, may switch controls on or off, and polls the
 * scene until the player has done what was asked. The order matters, since a lesson builds on the
 * controls that earlier ones left visible. Each step is reported with a stage number that rises
 * from 1 to 14. While the tutorial flag is set, OnFrame in the wave rules holds back, and
 * HandOverToWaves releases it at the end.
 */
#include "ai/brains/brain.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/round_banners.h"
#include "modes/advisor/advisor_panel.h"
#include "modes/rules/battle_ui_tutorial.h"
#include "modes/rules/survival.h"
#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/power_ups/power_up_manager.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

constexpr const char* kStateKey = "TrainingCompleted";

constexpr Vec3 kApproachTarget{50, 150, 100};
constexpr Vec3 kDistantTarget{1000, 150, 1000};
constexpr Vec3 kMissileTarget{-600, 150, 100};
constexpr Vec3 kLastTarget{600, 150, 600};
constexpr float kCannonDistance = 440;
constexpr float kTurboDistance = 900;

constexpr float kOpeningDelay = 0.1F;
constexpr float kPlayerPoll = 0.3F;
constexpr float kQuickPoll = 0.5F;
constexpr float kSlowPoll = 1;
constexpr float kGreetingSeconds = 4;
// How long the player may try out a control before the next lesson.
constexpr float kPracticeSeconds = 3;
constexpr float kMessageTimeout = 1;
constexpr float kFarewellSeconds = 10;
constexpr int kTutorialWaves = 2;
constexpr int kTutorialFuelRegen = -10;

BattleUITutorial& Controls() {
    return *BattleUITutorial::Instance;
}

void Show(std::initializer_list<Ref<SceneObject>> objects, bool show) {
    for (const Ref<SceneObject>& object : objects) {
        object->SetActive(show);
    }
}

// A lesson may have a wording of its own for the controls in the player's hands: a phone has no mouse or W key.
std::string TermOf(const std::string& key) {
    // On a desktop with a gamepad, "cannon" becomes "tutorial/cannon_pad" if that term exists,
    // else "tutorial/cannon". A mobile device takes "_touch" even with a gamepad attached.
    const std::string term = "tutorial/" + key;
    const char* device = application::IsMobile() ? "_touch" : (input::GamepadCount() > 0 ? "_pad" : "");
    return text::HasTerm(term + device) ? term + device : term;
}

void PrepareAircraft(VehShip& vehicle) {
    // An aircraft choice that the profile no longer names leaves the vehicle without its model.
    if (vehicle._ship) vehicle._ship->_shipAbility = nullptr;
    if (const auto fuel = Find<AircraftFuelBehaviour>()) {
        fuel->RegenTime = 1;
        fuel->RegenValuePreTime = kTutorialFuelRegen;
    }
}

Routine WhileFartherThan(float distance, Ref<SceneObject> enemy, Ref<SceneObject> player, float poll) {
    // Also ends when the enemy is destroyed from afar; otherwise the lesson would wait for an
    // approach to a target that is gone.
    while (enemy && math::Distance(enemy->Position(), player->Position()) > distance)
        co_await Seconds(poll);
}

Routine WhileExists(Ref<SceneObject> enemy) {
    while (enemy)
        co_await Seconds(kSlowPoll);
}

}  // namespace

TutorialState GameModeSurvival::GetTutorialState() {
    // The enum's numbers are what is stored, so renumbering TutorialState would change the meaning
    // of states already saved.
    return static_cast<TutorialState>(store::GetInt(kStateKey));
}

void GameModeSurvival::SetTutorialState(TutorialState state) {
    store::SetInt(kStateKey, static_cast<int>(state));
}

Routine GameModeSurvival::TutorialFlow() {
    co_await Seconds(kOpeningDelay);
    LockControls();
    SendStat(1);

    Ref<SceneObject> player = FindWithTag("Player");
    // The aircraft may appear later than these rules do, so the flow polls for it; every lesson
    // below needs it.
    while (!player) {
        co_await Seconds(kPlayerPoll);
        player = FindWithTag("Player");
    }
    PrepareAircraft(*player->Get<VehShip>());
    ShowMessage("hello");
    co_await Seconds(kGreetingSeconds);

    co_await TeachFlying(player);
    co_await TeachCannon(player);
    co_await TeachMissiles(player);
    co_await TeachPickingUp();
    co_await TeachFlares(player);
    co_await HandOverToWaves();
}

void GameModeSurvival::LockControls() {
    const BattleUITutorial& controls = Controls();
    Show({controls.rocket, controls.rocketCount, controls.cannon, controls.flares, controls.altitudeButtons}, false);
    // The lessons range freely, so the map has no edge.
    FindObject("MapTrigger")->SetActive(false);
}

Routine GameModeSurvival::TeachFlying(Ref<SceneObject> player) {
    const Ref<UiPlayerHints> hints = Find<UiPlayerHints>();

    SendStat(2);
    ShowMessage("rotate");
    hints->hintRight->SetActive(true);
    // Any change from this heading counts as having turned, since the comparison is exact. The
    // position below is tested in the same way.
    const Vec3 heading = player->Euler();
    co_await Seconds(kSlowPoll);
    while (player->Euler() == heading)
        co_await Seconds(kQuickPoll);
    co_await Seconds(kPracticeSeconds);

    SendStat(3);
    ShowMessage("move");
    hints->hintLeft->SetActive(true);
    hints->hintRight->SetActive(false);
    const Vec3 position = player->Position();
    while (player->Position() == position)
        co_await Seconds(kQuickPoll);
    co_await Seconds(kPracticeSeconds);

    Controls().controlTypeButton->SetActive(true);
    Controls().controlsType->SetActive(true);
    HideMessage();
    // The panel was just switched on, and the lesson goes on once something switches it off again.
    // Only then do the altitude buttons appear.
    while (Controls().controlsType->IsActiveSelf())
        co_await Seconds(kQuickPoll);
    Controls().altitudeButtons->SetActive(true);
    hints->hintLeft->SetActive(false);
}

Routine GameModeSurvival::TeachCannon(Ref<SceneObject> player) {
    Ref<SceneObject> enemy = Spawn(kApproachTarget);
    SendStat(4);
    ShowMessage("enemy1");
    // The cannon stays hidden until the player is within 440 of the target, so the first message
    // is about closing in and the next about firing.
    co_await WhileFartherThan(kCannonDistance, enemy, player, kQuickPoll);
    HideMessage();
    co_await Seconds(kMessageTimeout);

    SendStat(5);
    ShowMessage("cannon");
    Controls().cannon->SetActive(true);
    co_await WhileExists(enemy);
    co_await FinishLesson(6);

    enemy = Spawn(kDistantTarget);
    ShowMessage("enemy2");
    // The target stands at 1000, 150, 1000. From 0, 150, 0 that is about 1414 away, so some 514
    // remain to be flown before the turbo message comes up at 900.
    co_await WhileFartherThan(kTurboDistance, enemy, player, kSlowPoll);
    co_await FinishLesson(7);

    ShowMessage("turbo");
    co_await WhileExists(enemy);
    co_await FinishLesson(8);
}

Routine GameModeSurvival::TeachMissiles(Ref<SceneObject> player) {
    Ref<SceneObject> enemy = Spawn(kMissileTarget);
    Controls().rocket->SetActive(true);
    Controls().cannon->SetActive(false);
    // With the button hidden the player could not let go of it, so a fire flag still set from the
    // lesson before is cleared here.
    player->Get<VehShip>()->_controlFirePrimary = false;
    ShowMessage("rockets");
    co_await WhileExists(enemy);
    co_await FinishLesson(9);

    enemy = Spawn(kLastTarget);
    ShowMessage("enemy3");
    Controls().cannon->SetActive(true);
    co_await WhileExists(enemy);
}

Routine GameModeSurvival::TeachPickingUp() {
    // The last target hung still at this same point, so the crate appears where it was shot down.
    // It is made before the pause below, which closes the missile lesson with stage 10.
    const Ref<SceneObject> bonus = PowerUpManager::Instance->SpawnBonus(kLastTarget, "PowerUpFlares", true);
    co_await FinishLesson(10);

    // The crate may already have been taken during the pause, and then the marker is not set on
    // it.
    if (navpoint && bonus && bonus->IsActive()) {
        navpoint->_hudInfo.target = bonus;
        navpoint->Object().SetActive(true);
    }
    ShowMessage("pickup");
    // A crate that is merely inactive counts as taken, just like one that no longer exists.
    while (bonus && bonus->IsActive())
        co_await Seconds(kSlowPoll);
    // The crate is gone, and the marker would lead to nothing for the rest of the battle.
    if (navpoint) navpoint->Object().SetActive(false);
    SendStat(11);
    HideMessage();
    co_await Seconds(kPracticeSeconds);
}

Routine GameModeSurvival::TeachFlares(Ref<SceneObject> player) {
    Ref<AircraftAlertDetector> detector;
    // Without a fakeRocket the detector stays null, the wait below ends at once, and the lesson
    // passes with no alert to shake off.
    if (fakeRocket) {
        detector = player->Get<AircraftAlertDetector>();
        detector->AddAlert(Instantiate(fakeRocket)->Get<WeapBullet>());
        Controls().flares->SetActive(true);
        Controls().rocket->SetActive(false);
        Controls().cannon->SetActive(false);
        player->Get<VehShip>()->SetControlFireSecodary(false);
        player->Get<VehShip>()->_controlFirePrimary = false;
    }
    ShowMessage("flares");
    while (detector && detector->HasAlert())
        co_await Seconds(kSlowPoll);
    // Rockets and cannon were taken away so that flares were the only answer to the alert; both
    // return for the waves.
    Controls().rocket->SetActive(true);
    Controls().cannon->SetActive(true);
    co_await FinishLesson(12);
}

Routine GameModeSurvival::HandOverToWaves() {
    ShowMessage("enemy4");
    _maxWave = kTutorialWaves;
    _wave = 0;
    // OnFrame needs tutorial off and _gameIsStarted on, so these two lines release the waves
    // without a countdown. With _wave at 0 and the limit at 2, waves 1 and 2 follow, and clearing
    // the second ends the battle. The first may already be flying while the message is still up.
    tutorial = false;
    _gameIsStarted = true;
    SendStat(13);
    co_await Seconds(kFarewellSeconds);
    HideMessage();
    SendStat(14);
}

Routine GameModeSurvival::FinishLesson(int stage) {
    SendStat(stage);
    HideMessage();
    // The pause leaves the panel closed for a moment, so that the next message stands apart from
    // this one.
    co_await Seconds(kMessageTimeout);
}

void GameModeSurvival::ShowMessage(const std::string& key) {
    // Off and on again, so that the panel opens anew.
    HideMessage();
    AdvisorUIPanel& panel = *_gameModeUi->advisorUIPanel;
    panel.Object().SetActive(true);
    panel.text->SetTerm(TermOf(key));
    // Set last, because HideMessage clears it. It holds the bare key, without the "tutorial/"
    // prefix or the device suffix.
    _tutorialMessage = key;
}

void GameModeSurvival::HideMessage() {
    _gameModeUi->advisorUIPanel->Object().SetActive(false);
    _tutorialMessage.clear();
}

// A target that hangs still and does nothing.
Ref<SceneObject> GameModeSurvival::Spawn(Vec3 position) {
    // Takes power 1 exactly, with none of the fallback that the waves have, so a training scene
    // needs at least one template of that power.
    const SurvivalEnemies* weakest = GetEnemyNearWavePower(1);
    if (weakest == nullptr) RaiseNullReference();
    const Ref<SceneObject> enemy = Instantiate(weakest->EnemyGameObject);
    enemy->SetPosition(position);
    if (const auto brain = enemy->Get<AritifitialInteligence>()) {
        brain->_controlMovement = false;
        brain->_behaviour = AritifitialInteligenceBehaviour::NOTHING_TO_DO;
        brain->ClearAssigmentsList();
        brain->SetCurrentAssigment(nullptr);
    }
    // Listed like a wave's enemy, so the sweep drops it once destroyed, and the first real wave
    // waits until no training target is left.
    _targets.Add(enemy);
    return enemy;
}

void GameModeSurvival::SendStat(int stage) {
    _tutorialStage = stage;
    // Uses the same event name as the report in SpecAwake; the stage parameter tells the two
    // apart.
    AnalyticsBehaviour::Report("TutorialStarting", {{"stage", stage}});
}

}  // namespace vantorra
