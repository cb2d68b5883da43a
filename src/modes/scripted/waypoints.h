#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace vantorra {
class Sound;
class Targetable;

enum class NavigationPointStatusType { ACTUALLY, REACHED };
DESCRIBE_ENUM(NavigationPointStatusType, ACTUALLY, REACHED);

// A place to fly to. When the player comes near it chimes, reports and removes itself.
class NavigationPoint : public Component {
public:
    static constexpr int DISTANCE_TO_REACH = 100;

    Asset<Sound> _reachAudio;
    std::function<void()> OnReachedEvent;

    // The point's own switch, apart from the component's: when off it has no marker and cannot be reached.
    bool Enabled() const { return _isOn; }
    void SetPointEnabled(bool isOn);
    NavigationPointStatusType CurrentStatus() const { return _currentStatus; }
    void SetCurrentStatus(NavigationPointStatusType status);

    static void Describe(Type<NavigationPoint>& type);

private:
    void OnCreate() override;
    void OnFrame() override;

    void Reach();

    Ref<Targetable> _targetible;
    NavigationPointStatusType _currentStatus = NavigationPointStatusType::ACTUALLY;
    bool _isOn = true;
};

// A route: it shows its points one at a time, each when the one before has been reached.
struct NavigationPointWay {
    List<Ref<NavigationPoint>> _navigationPoints;
    std::function<void()> OnAllPathReachedEvent;
    bool _completed = false;
    int _reachedPoints = 0;

    void Initialization();
    void HideAllWaypoints();
    void OnReachedEvent();

    static void Describe(Type<NavigationPointWay>& type);

private:
    void StatePoint(int index, bool state);
};

}  // namespace vantorra
