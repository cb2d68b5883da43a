/*
 * Lists an object as a target with the game mode and keeps its marker's visibility, label and
 * colour up to date. Enabling and disabling the component adds and removes the target. The colour
 * comes from comparing teams, first in a routine that waits for the local player and later in
 * UpdateTeam. The local player's own aircraft leaves OnStart early and gets no marker.
 */
#include "vehicles/targeting/targetable.h"

#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "vehicles/battle_support.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Nobody has a team yet.
bool IsTeamRoundPending(const Player& local) {
    // The vehicle is read only in a team deathmatch, where the local player must already have one.
    return Utilities::GetRoundType() == RoundType::KS_TEAMDEATHMATCH && !local.Vehicle->roundStartedEventCalled;
}

bool IsBattleViewClear() {
    const Ref<BattleUIManager> windows = BattleUIManager::Instance;
    if (windows && windows->CurrentState != InGameStateWindowEnum::Game) return false;
    // A missing window manager or camera effect doesn't hold the markers back.
    return !IsBattleEnding() && (!CameraBright::instance || CameraBright::instance->IsBridgeDone());
}

bool PublishesAircraftCount(const VehShip& vehicle) {
    const relay::PlayerRef owner = vehicle.NetView() ? vehicle.NetView()->Owner() : nullptr;
    // A vehicle without a network owner, or an owner without the property, counts as publishing
    // nothing.
    return owner && owner->Property(ToString(CustomProperties::TOTAL_HELICOPTERS)).IntOr(0) != 0;
}

}  // namespace

REGISTER_COMPONENT(Targetable);

void Targetable::Describe(Type<Targetable>& type) {
    DESCRIBE_FIELDS(_targetibleType, _markInHudSystem, _onlyShowForGlobalPlayer, _minimumSize, _hudInfo);
    DESCRIBE_PROPERTIES(_isAllyForLocalPlayer);
}

void Targetable::OnCreate() {
    _player = Get<Player>();
    _vehicle = Get<VehShip>();
}

void Targetable::OnStart() {
    _isGlobalPlayer = _player && _player->IsGlobalPlayer;
    if (_isGlobalPlayer) return;
    AddToTargets();
    if (_markInHudSystem) {
        _hudInfo.maxSize = _minimumSize;
        if (ui::MarkerBoard::Instance) ui::MarkerBoard::Instance->Add(*this, _hudInfo);
    }
    if (_player) StartRoutine(SearchGlobalPlayer());
}

void Targetable::OnFrame() {
    if (!_vehicle || _vehicle->isHangar || _isGlobalPlayer) return;
    if (_targetibleType == TargetibleType::ENEMY) _hudInfo.Hide = !MayShowMarker() || !IsBattleViewClear();
    // For an enemy the line above has already hidden the marker, since MayShowMarker refuses
    // observers. That has to happen before the component switches itself off.
    if (_vehicle->IsObserver()) SetEnabled(false);
    LabelMarker();
}

void Targetable::OnDestroy() {
    RemoveFromTargets();
}

void Targetable::AddToTargets() {
    if (_targetibleType == TargetibleType::ENEMY && GameMode::instance) GameMode::instance->AddTarget(this);
}

void Targetable::RemoveFromTargets() {
    if (_isGlobalPlayer || _targetibleType == TargetibleType::NAVPOINT || !GameMode::instance) return;
    GameMode::instance->RemoveTarget(this);
}

bool Targetable::MayShowMarker() const {
    // Stays null when the flag is off or the local player isn't found yet, and then only this
    // vehicle's own state decides.
    const Ref<VehShip> own = _onlyShowForGlobalPlayer && _globalPlayer ? _globalPlayer->Vehicle : nullptr;
    return !(own && own->Vehicle_Death) && !_vehicle->Vehicle_Death && !_vehicle->IsObserver();
}

void Targetable::LabelMarker() {
    const Ref<Ship> model = _vehicle->_ship;
    const Ref<KS_Item> item = model && _player ? model->GetKsItem() : nullptr;
    if (!item) return;
    // Made every frame, for the pilot's name may arrive after the aircraft.
    std::string text = _player->PlayerName() + "(" + item->GetDisplayName() + ")";
    if (text != _hudInfo.text) _hudInfo.text = std::move(text);
}

Routine Targetable::SearchGlobalPlayer() {
    while (GameMode::instance && !GameMode::instance->GlobalPlayer) {
        co_await NextFrame();
    }
    // The wait also ends when the game mode goes away, so it is tested again before use.
    if (!GameMode::instance) co_return;
    _globalPlayer = GameMode::instance->GlobalPlayer;
    // A player of another team keeps the marker's settings as they were; UpdateTeam is what paints
    // it red.
    if (_player->Team != _globalPlayer->Team) co_return;
    MarkAsAlly(true);
    _hudInfo.m_Color = IsTeamRoundPending(*_globalPlayer) ? colors::kWhite : colors::kGreen;
}

void Targetable::MarkAsAlly(bool isAlly) {
    _isAllyForLocalPlayer = isAlly;
    _hudInfo.ShowDistance = _hudInfo.ShowDynamically = _hudInfo.Arrow.ShowArrow = !isAlly;
}

void Targetable::UpdateTeam() {
    const Ref<Player> local = GameMode::instance ? GameMode::instance->GlobalPlayer : nullptr;
    if (!_player || !local) return;
    log::Info(fmt::format("UpdateTeam _player PlayerID = {}, Team = {}", _player->ActorID, _player->Team));
    MarkAsAlly(_player->Team == local->Team);

    // White needs all four conditions. If the team has been received, or the owner's count is 0,
    // the marker goes straight to green or red.
    const bool isUndecided =
        _vehicle && !_vehicle->isTeamReceived && IsTeamRoundPending(*local) && PublishesAircraftCount(*_vehicle);
    _hudInfo.m_Color = isUndecided ? colors::kWhite : (_isAllyForLocalPlayer ? colors::kGreen : colors::kRed);
}

bool Targetable::IsTargetInFovOf(Ref<Camera> camera) const {
    if (!camera) return false;
    // Widens half the vertical angle to half the horizontal one: a field of view of 60 at 16:9
    // gives tan 30 * 1.78, about 1.03, and so some 45.7 degrees. The test is a cone round the
    // forward axis, so a target 40 degrees off passes in any direction, even straight up.
    const float halfWidth = std::tan(camera->fieldOfView / 2 * math::kDegToRad) * camera->Aspect();
    const SceneObject& eye = camera->Object();
    return math::Angle(eye.Forward(), Object().Position() - eye.Position()) < std::atan(halfWidth) * math::kRadToDeg;
}

}  // namespace vantorra
