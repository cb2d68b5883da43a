/*
 * Checks the player's distance to the points that are switched on and leads the player along a
 * route of them. A reached point calls back into its NavigationPointWay, which switches on the
 * next one or, after the last, reports the whole route. A route has to be given its completion
 * callback before the last point is reached.
 */
#include "modes/scripted/waypoints.h"

#include "battle_ui/audio/audio_sys.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"

namespace vantorra {

REGISTER_COMPONENT(NavigationPoint);

void NavigationPoint::Describe(Type<NavigationPoint>& type) {
    DESCRIBE_FIELDS(_reachAudio);
    DESCRIBE_PROPERTIES(Enabled, CurrentStatus);
}

void NavigationPoint::OnCreate() {
    _targetible = Get<Targetable>();
}

// The children are switched, not the point's own object, so OnFrame goes on running and has to
// test _isOn itself.
void NavigationPoint::SetPointEnabled(bool isOn) {
    _isOn = isOn;
    if (_targetible) _targetible->_hudInfo.Hide = !isOn;
    // What it looks like in the world goes with its marker.
    for (const Ref<SceneObject>& look : Object().Children()) {
        look->SetActive(isOn);
    }
}

void NavigationPoint::OnFrame() {
    const Ref<Player> player = GameMode::instance->GlobalPlayer;
    if (!player || !_isOn) return;
    const bool isNear = math::Distance(player->Object().Position(), Object().Position()) <= DISTANCE_TO_REACH;
    SetCurrentStatus(isNear ? NavigationPointStatusType::REACHED : NavigationPointStatusType::ACTUALLY);
}

// Only a change gets through, and the new status is stored before Reach runs, so the chime and the
// callback come once per arrival.
void NavigationPoint::SetCurrentStatus(NavigationPointStatusType status) {
    if (status == _currentStatus) return;
    _currentStatus = status;
    if (status == NavigationPointStatusType::REACHED) Reach();
    log::Error(ToString(status));
}

void NavigationPoint::Reach() {
    PlayAtCamera(_reachAudio);
    if (OnReachedEvent) {
        OnReachedEvent();
    } else {
        log::Info("NO event callback");
    }
    // Last, so that the callback still finds the point alive.
    Destroy(Object());
}

void NavigationPointWay::Describe(Type<NavigationPointWay>& type) {
    DESCRIBE_FIELDS(_navigationPoints);
}

// Needs at least one point. The counters are not reset, so this is meant for one call per route.
void NavigationPointWay::Initialization() {
    HideAllWaypoints();
    StatePoint(0, true);
}

void NavigationPointWay::HideAllWaypoints() {
    for (const Ref<NavigationPoint>& point : _navigationPoints) {
        if (point) point->SetPointEnabled(false);
    }
}

void NavigationPointWay::OnReachedEvent() {
    ++_reachedPoints;
    log::Info(fmt::format("OK {} / {}", _reachedPoints, _navigationPoints.Count()));
    // Destroyed points keep their place in the list, so count and index still agree. Of three
    // points, the first two arrivals show indexes 1 and 2, and the third ends the route.
    if (_reachedPoints < _navigationPoints.Count()) {
        StatePoint(_reachedPoints, true);
    } else if (!_completed) {
        HideAllWaypoints();
        if (OnAllPathReachedEvent) OnAllPathReachedEvent();
        _completed = true;
    }
}

void NavigationPointWay::StatePoint(int index, bool state) {
    const Ref<NavigationPoint> point = _navigationPoints[index];
    if (!point) return;
    point->SetPointEnabled(state);
    // Captures the address of this route, which therefore must not move while its points are in
    // use.
    point->OnReachedEvent = [this] { OnReachedEvent(); };
}

}  // namespace vantorra
