#pragma once

#include "platform/scene/component.h"
#include "platform/ui/marker.h"

namespace vantorra {
class Camera;
class Player;
class VehShip;

enum class TargetibleType { ENEMY, NAVPOINT };
DESCRIBE_ENUM(TargetibleType, ENEMY, NAVPOINT);

// Marks an object as something to shoot at or to fly to. An enemy enters the game mode's target list, and either kind
// gets a world marker, coloured by team.
class Targetable : public Component {
public:
    TargetibleType _targetibleType = TargetibleType::ENEMY;
    bool _markInHudSystem = true;
    // Shows the marker only while the local pilot is alive.
    bool _onlyShowForGlobalPlayer = true;
    float _minimumSize = 40;
    ui::Marker _hudInfo;
    Ref<Player> _globalPlayer;
    bool _isGlobalPlayer = false;
    Ref<VehShip> _vehicle;
    Ref<Player> _player;
    bool _isAllyForLocalPlayer = false;
    bool IsFitsInCamera = false;
    Bounds CurrentBounds;
    Rect BoundsProjectionToMainScreen;

    void AddToTargets();
    void RemoveFromTargets();
    void UpdateTeam();
    Ref<VehShip> GetVehicle() const { return _vehicle; }
    Ref<Player> GetGlobalPlayer() const { return _globalPlayer; }
    bool IsTargetInFovOf(Ref<Camera> camera) const;
    bool RaycastObstaclesBetweenCamera() const { return false; }

    static void Describe(Type<Targetable>& type);

private:
    void OnCreate() override;
    void OnEnable() override { AddToTargets(); }
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { RemoveFromTargets(); }
    void OnDestroy() override;
    Routine SearchGlobalPlayer();
    void MarkAsAlly(bool isAlly);
    bool MayShowMarker() const;
    void LabelMarker();
};

}  // namespace vantorra
