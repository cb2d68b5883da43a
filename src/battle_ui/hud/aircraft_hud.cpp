/*
 * Fills the flight instruments of the local aircraft every frame and shows its warnings and timed
 * messages. OnStart keeps the colours, position and size that the widgets begin with, since later
 * updates measure from them, and starts FindVehicle. That routine waits for the player and then
 * sets _vehicle, which opens the way for OnFrame. From there each update reads the vehicle and
 * writes its own widgets. The sight and weapon updates that OnFrame also calls are defined in
 * aircraft_hud_weapons.cpp.
 */
#include "battle_ui/hud/aircraft_hud.h"

#include "battle_ui/hud/hud_color.h"
#include "battle_ui/hud/kill_effect.h"
#include "battle_ui/hud/task_list.h"
#include "battle_ui/hud/weapon_widgets.h"
#include "core/helpers/utilities.h"
#include "menu/widgets/alpha_tweens.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kLowHeight = -100;
constexpr float kHeightGaugeTop = 300;
constexpr float kLowFuel = 0.25F;
constexpr float kCompassSpan = -0.72F;
constexpr Vec2 kInclineReach{200, 170};
constexpr float kInclineTurn = 0.7F;
constexpr int kFewTeamPlayers = 3;
constexpr float kMessageFadeSpeed = 2;
constexpr float kMessageSeconds = 3;

// MoveTowards stops exactly on the target, so the comparison with != does end the loop. At a speed
// of 2, a fade from 0 to 1 takes half a second.
Routine FadeTo(Ref<ui::Group> group, float alpha) {
    while (group->alpha != alpha) {
        group->alpha = math::MoveTowards(group->alpha, alpha, kMessageFadeSpeed * time::RealDelta());
        co_await NextFrame();
    }
}

// Gives null both for a vehicle without a ship and for a ship without fuel, so callers have to
// check the result.
Ref<AircraftFuelBehaviour> FuelOf(const VehShip& vehicle) {
    return vehicle._ship ? vehicle._ship->Fuel : nullptr;
}

}  // namespace

REGISTER_COMPONENT(UiPlayerAcircrafthud);
REGISTER_COMPONENT(UiPlayerHints);

void UiPlayerAcircrafthud::Describe(Type<UiPlayerAcircrafthud>& type) {
    // After the aircraft has been steered and moved.
    type.Order(100);
    DESCRIBE_FIELDS(_killEffect, playersWillJoinSoon, _taskList, UpperTimerText, MissileWarningText, Block);
    DESCRIBE_FIELDS(_speedText, _heightText, _heightScrollBar, _heightArrowImage, tweenHeigthText, tweenHeigthImage,
                    compass, inclineArrow, fuelFillRect, fuelTextCount, UIfuelObjects);
    DESCRIBE_FIELDS(Crosshair, _crosshailSmooth, HitEffect, Overheat, OverheatText, overHeat, overHeat2,
                    SpecialWeaponCrosshair, SpecialWeaponReadyStatus, AbilityReloading, MissilesReloading,
                    missileImage);
    DESCRIBE_OPERATIONS(SetMissileWarning, SetAltitudeWarning, OnHitTarget, ShowUpperTimerTextMessage);
    DESCRIBE_PROPERTIES(MissileWarning, AltitudeWarning);
}

void UiPlayerHints::Describe(Type<UiPlayerHints>& type) {
    DESCRIBE_FIELDS(hintLeft, hintRight, hintMessage, hintText);
}

void UiPlayerAcircrafthud::OnStart() {
    _defaultCrosshairColor = Crosshair->color;
    _fuelColorDefault = fuelFillRect->color;
    StartRoutine(FindVehicle());
    EnableSpecCrosshair(false);
    // Both warning flags start as true, and these calls bring the flags and their widgets to the
    // same quiet state.
    SetMissileWarning(false);
    SetAltitudeWarning(false);
    ShowTasksInMissions();
    // UpdateIncline and UpdateSpecialWeapon start from these stored values every frame. Reading
    // the widget's current value instead would make the changes add up.
    startInlinePos = inclineArrow->Get<ui::Box>()->at.offset;
    specialWeaponRectSize = SpecialWeaponReadyStatus->Get<ui::Box>()->at.size;
}

// The vehicle is read once, at the moment the player appears, so it has to be set on the player by
// then. Without one the HUD stays inert.
Routine UiPlayerAcircrafthud::FindVehicle() {
    const Ref<GameMode> gameMode = GameMode::instance;
    while (!gameMode->GlobalPlayer) {
        co_await NextFrame();
    }
    _vehicle = gameMode->GlobalPlayer->Vehicle;
    if (_vehicle) _vehicle->AircraftHud = this;
    // A scene that was opened directly only knows its round by now.
    ShowTasksInMissions();
}

void UiPlayerAcircrafthud::ShowTasksInMissions() {
    // Sets the list either way, so the second call from FindVehicle can correct what OnStart
    // decided too early.
    if (_taskList) _taskList->Object().SetActive(Utilities::GetRoundType() == RoundType::KS_MISSION);
}

void UiPlayerAcircrafthud::OnFrame() {
    // The updates below use _vehicle without checking it, so this test has to come first.
    if (!_vehicle) return;
    UpdateSpeedAndHeight();
    UpdateCrosshair();
    UpdateSpecialWeapon();
    UpdateHitFlash();
    UpdateReloadWidgets();
    UpdateFuel();
    UpdateIncline();
    UpdateCompass();
    UpdateWaitingNotice();
    UpdateMissileIcon();
    Block->Object().SetActive(VehShip::IsBlockedFire());
}

void UiPlayerAcircrafthud::UpdateSpeedAndHeight() {
    _speedText->SetText(std::to_string(std::abs(_vehicle->GetVehicleSpeedInMetrics())));
    // The fraction is cut off before the comparison: -100.7 counts as -100 and turns the arrow
    // red, while -99.9 counts as -99 and does not. A height of 150 sets the bar to half.
    const int height = math::TruncateToInt(_vehicle->GetVehcileHeight());
    _heightText->SetText(std::to_string(height));
    _heightArrowImage->color = height <= kLowHeight ? colors::kRed : BattleUIChangeColor::Normal();
    _heightScrollBar->SetValue(static_cast<float>(height) / kHeightGaugeTop);
}

void UiPlayerAcircrafthud::UpdateFuel() {
    const Ref<AircraftFuelBehaviour> fuel = FuelOf(*_vehicle);
    if (!fuel) return;
    // With fuel disabled the whole gauge is hidden, and this method does not show it again.
    if (fuel->isDisabled) {
        for (const Ref<SceneObject>& object : UIfuelObjects) {
            object->SetActive(false);
        }
        return;
    }
    fuelFillRect->fill = fuel->GetFuelProcent();
    fuelTextCount->SetText(std::to_string(fuel->CurrentFuel()));
    fuelFillRect->color = fuel->GetFuelProcent() <= kLowFuel ? colors::kRed : _fuelColorDefault;
    fuelTextCount->color = fuelFillRect->color;
}

// The arrow slides down an arc to the side that the hull has swung to.
void UiPlayerAcircrafthud::UpdateIncline() {
    if (!_vehicle->_ship) return;
    const float yaw = _vehicle->_ship->Object().LocalEuler().y;
    // Folds the yaw into a signed swing around straight ahead. Yaw 45 gives -1, which moves the
    // arrow by about 168 in x and -143 in y. Yaw 315 gives about 0.98 and mirrors x, while the
    // absolute value keeps the drop on the same side.
    const float swing = 2 * (yaw > 200 ? (359 - yaw) / 90 : yaw / -90);
    const Vec2 slide = kInclineReach * Vec2(std::sin(swing), std::abs(swing * std::sin(swing)));
    inclineArrow->Get<ui::Box>()->at.offset = startInlinePos - slide;

    Quat rotation = inclineArrow->Object().LocalRotation();
    // Only the z part of the quaternion is replaced, and it reaches its limit at a swing of 1
    // either way. The result no longer has unit length, hence the normalizing.
    rotation.z = math::Clamp(swing * kInclineTurn, -kInclineTurn, kInclineTurn);
    inclineArrow->Object().SetLocalRotation(glm::normalize(rotation));
}

void UiPlayerAcircrafthud::UpdateCompass() {
    // The heading sets where the visible strip of the picture begins: 90 degrees starts it at
    // 0.25. The negative span makes the strip run backwards from there.
    compass->uv = {_vehicle->Object().Euler().y / 360, 1, kCompassSpan, 1};
}

void UiPlayerAcircrafthud::UpdateWaitingNotice() {
    // Outside a room the count is 0. That still passes the team test during warm-up, but never the
    // test for a lone player further down.
    const int players = Relay().InRoom() ? Relay().CurrentRoom()->PlayerCount() : 0;
    if (Utilities::GetRoundType() == RoundType::KS_TEAMDEATHMATCH) {
        playersWillJoinSoon->SetActive(players <= kFewTeamPlayers && _vehicle->IsWarmupTimerStillActive());
        return;
    }
    const Ref<AircraftFuelBehaviour> fuel = FuelOf(*_vehicle);
    // An exact comparison, so the notice goes away as soon as any fuel is used. A vehicle without
    // fuel never counts as full.
    const bool isTankFull = fuel && fuel->CurrentFuel() == fuel->maxFuel;
    const RoundType usual = GameMode::instance->DefaulMode;
    const bool isArena = usual == RoundType::KS_DEATHMATCH || usual == RoundType::KS_TEAMDEATHMATCH;
    playersWillJoinSoon->SetActive(isTankFull && players == 1 && isArena);
}

void UiPlayerAcircrafthud::SetMissileWarning(bool warning) {
    _missileWarning = warning;
    MissileWarningText->Object().SetActive(warning);
}

void UiPlayerAcircrafthud::SetAltitudeWarning(bool warning) {
    _altitudeWarning = warning;
    if (warning) {
        tweenHeigthText->DefaultColor = colors::kRed;
        tweenHeigthImage->DefaultColor = colors::kRed;
    } else {
        // The normal colours are written straight to the text and the arrow, because the tweens
        // are about to be switched off.
        tweenHeigthImage->DefaultColor = BattleUIChangeColor::Normal();
        tweenHeigthImage->Reset();
        _heightText->color = BattleUIChangeColor::Normal();
        _heightArrowImage->color = BattleUIChangeColor::Normal();
    }
    tweenHeigthText->SetEnabled(warning);
    tweenHeigthImage->SetEnabled(warning);
}

void UiPlayerAcircrafthud::ShowUpperTimerTextMessage(std::string message) {
    // Two routines would pull the same alpha in different directions, so the old one ends first.
    // The new message fades in from whatever alpha the old one had reached.
    _messageRoutine.Stop();
    _messageRoutine = StartRoutine(ShowMessage(std::move(message)));
}

// From an alpha of 0 this takes about four seconds: half a second in, three at full strength and
// half a second out. The text is switched off only after the fade has ended.
Routine UiPlayerAcircrafthud::ShowMessage(std::string message) {
    const Ref<ui::Group> group = UpperTimerText->Get<ui::Group>();
    UpperTimerText->SetText(message);
    UpperTimerText->Object().SetActive(true);
    co_await FadeTo(group, 1);
    co_await Seconds(kMessageSeconds);
    co_await FadeTo(group, 0);
    UpperTimerText->Object().SetActive(false);
}

}  // namespace vantorra
