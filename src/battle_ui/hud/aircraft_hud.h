/*
 * Declares the aircraft HUD and a plain holder for the tutorial's hint widgets. Other code reaches
 * the HUD through Instance, which is set on creation, and pushes events such as warnings, hits and
 * messages into it. The rest is pulled from _vehicle by the private Update methods, which OnFrame
 * runs in turn.
 */
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class MainMenuUiKillEffect;
class TweenAlpha_StandartGUI;
class UiPlayerTaskList;
class UiReloadingWidget;
class VehShip;

// The flight instruments, sights and warnings of the local aircraft. It is inert until that aircraft exists.
class UiPlayerAcircrafthud : public Component {
public:
    // Points to the HUD created last.
    static inline Ref<UiPlayerAcircrafthud> Instance;

    Ref<MainMenuUiKillEffect> _killEffect;
    Ref<SceneObject> playersWillJoinSoon;
    Ref<UiPlayerTaskList> _taskList;
    Ref<ui::Text> UpperTimerText;
    Ref<ui::Text> MissileWarningText;
    Ref<ui::Text> Block;

    Ref<ui::Text> _speedText;
    Ref<ui::Text> _heightText;
    Ref<ui::ScrollBar> _heightScrollBar;
    Ref<ui::Image> _heightArrowImage;
    Ref<TweenAlpha_StandartGUI> tweenHeigthText;
    Ref<TweenAlpha_StandartGUI> tweenHeigthImage;
    Ref<ui::Image> compass;
    Ref<ui::Image> inclineArrow;
    Ref<ui::Image> fuelFillRect;
    Ref<ui::Text> fuelTextCount;
    List<Ref<SceneObject>> UIfuelObjects;

    Ref<ui::Image> Crosshair;
    // Multiplied by the frame time to give the smoothing time of the sight: 15 at 0.02 seconds a
    // frame makes 0.3 seconds.
    float _crosshailSmooth = 15;
    Ref<ui::Image> HitEffect;
    Ref<ui::Image> Overheat;
    Ref<ui::Text> OverheatText;
    Ref<TweenAlpha_StandartGUI> overHeat;
    Ref<TweenAlpha_StandartGUI> overHeat2;
    // May be null, in which case its switching and placing are skipped.
    Ref<ui::Image> SpecialWeaponCrosshair;
    Ref<ui::Image> SpecialWeaponReadyStatus;
    // May be null, unlike MissilesReloading, which is used unchecked.
    Ref<UiReloadingWidget> AbilityReloading;
    Ref<UiReloadingWidget> MissilesReloading;
    Ref<ui::Image> missileImage;

    bool MissileWarning() const { return _missileWarning; }
    void SetMissileWarning(bool warning);
    bool AltitudeWarning() const { return _altitudeWarning; }
    void SetAltitudeWarning(bool warning);
    // Starts the flash at full strength for UpdateHitFlash to fade. A second hit restarts it and
    // does not add to it.
    void OnHitTarget() { _hitLightning = 1; }
    void EnableSpecCrosshair(bool state);
    void ShowUpperTimerTextMessage(std::string message);

    static void Describe(Type<UiPlayerAcircrafthud>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;
    Routine FindVehicle();
    void ShowTasksInMissions();
    Routine ShowMessage(std::string message);

    void UpdateSpeedAndHeight();
    void UpdateFuel();
    void UpdateIncline();
    void UpdateCompass();
    void UpdateWaitingNotice();

    void UpdateCrosshair();
    void UpdateOverheat(float heat);
    void UpdateSpecialWeapon();
    void UpdateHitFlash();
    void UpdateReloadWidgets();
    void UpdateMissileIcon();

    // Null until FindVehicle has found the player's vehicle.
    Ref<VehShip> _vehicle;
    Color _defaultCrosshairColor;
    Color _currentCrosshairColor;
    Color _fuelColorDefault;
    // The size at full charge, from which each frame's size is scaled.
    Vec2 specialWeaponRectSize;
    Vec2 startInlinePos;
    float _crosshairSpeed = 0;
    // The rate of change that SmoothDamp carries from one frame to the next. Nothing else should
    // write it, or the sight jerks.
    float _crosshairRef = 0;
    float _hitLightning = 0;
    bool _missileWarning = true;
    bool _altitudeWarning = true;
    RoutineHandle _messageRoutine;
};

// The hints that the tutorial shows.
class UiPlayerHints : public Component {
public:
    Ref<SceneObject> hintLeft;
    Ref<SceneObject> hintRight;
    Ref<SceneObject> hintMessage;
    Ref<ui::Text> hintText;

    static void Describe(Type<UiPlayerHints>& type);
};

}  // namespace vantorra
