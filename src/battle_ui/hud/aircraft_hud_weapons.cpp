/*
 * Draws the sights, heat, reload states and hit flash of UiPlayerAcircrafthud. OnFrame calls these
 * updates once it has a vehicle, and they read its state directly. UpdateCrosshair hands the heat
 * it has read to UpdateOverheat, so both show the same value.
 */
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/hud_color.h"
#include "battle_ui/hud/weapon_widgets.h"
#include "menu/widgets/alpha_tweens.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui.h"
#include "profile/items/ks_item.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kFirstWeapon = 1;
constexpr float kSpreadPerInput = 0.5F;
constexpr float kScalePerSpread = 0.5F;
constexpr float kSpecialSightDrop = 0.1F;
constexpr float kHitFadeSpeed = 2;
constexpr float kLeastHitScale = 0.5F;

}  // namespace

void UiPlayerAcircrafthud::UpdateCrosshair() {
    const float heat = _vehicle->Vehicle_GetPrimaryOverheat(kFirstWeapon);
    // Heat 0.4, _forsageSpeed 1 and _forwardSpeed 0.6 give a spread of 0.6. Once smoothed, that
    // means a scale of 1.3 and, on a target, a red sight with alpha 0.4.
    const float spread = heat + kSpreadPerInput * (_vehicle->_forsageSpeed - _vehicle->_forwardSpeed);
    _crosshairSpeed =
        math::SmoothDamp(_crosshairSpeed, spread, _crosshairRef, _crosshailSmooth * time::Delta(), time::Delta());

    const bool isOnTarget = _vehicle->GetProximalToSightTarget() != nullptr;
    _currentCrosshairColor = isOnTarget ? colors::kRed.WithAlpha(1 - _crosshairSpeed) : _defaultCrosshairColor;
    Crosshair->color = _currentCrosshairColor;
    const float scale = 1 + kScalePerSpread * _crosshairSpeed;
    Crosshair->Object().SetLocalScale({scale, scale, 1});
    UpdateOverheat(heat);
}

void UiPlayerAcircrafthud::UpdateOverheat(float heat) {
    const auto blink = [this](bool on, Color color) {
        OverheatText->Object().SetActive(on);
        for (const Ref<TweenAlpha_StandartGUI>& tween : {overHeat, overHeat2}) {
            tween->DefaultColor = color;
            tween->SetEnabled(on);
        }
    };
    Overheat->Object().SetActive(heat > 0);
    if (heat <= 0) return blink(false, BattleUIChangeColor::Normal());

    Overheat->fill = heat;
    Overheat->color = math::Lerp(BattleUIChangeColor::Normal(), colors::kRed, heat);
    // Blinking is only switched on here. It goes on after the overheat state has ended, until the
    // heat falls to 0 and the early return above switches it off.
    if (_vehicle->Vehicle_GetPrimaryOverheatState(kFirstWeapon)) blink(true, colors::kRed);
}

void UiPlayerAcircrafthud::EnableSpecCrosshair(bool state) {
    if (SpecialWeaponCrosshair) SpecialWeaponCrosshair->Object().SetActive(state);
}

void UiPlayerAcircrafthud::UpdateSpecialWeapon() {
    // A charge of 0.5 shows the mark at half its full size, in a colour halfway between red and
    // normal.
    const float charge = _vehicle->GetSpecialWeaponReadyProcent();
    SpecialWeaponReadyStatus->Get<ui::Box>()->at.size = specialWeaponRectSize * charge;
    SpecialWeaponReadyStatus->color = math::Lerp(colors::kRed, BattleUIChangeColor::Normal(), charge);

    const Ref<Camera> camera = Camera::Main();
    if (!camera || !SpecialWeaponCrosshair || !_vehicle->SpecFrontal) return;
    const Vec3 point = camera->WorldToScreen(_vehicle->SpecFrontal->Position());
    // A point behind the camera has no meaningful place on the screen, so the sight stays where it
    // was.
    if (point.z <= 0) return;
    const Vec2 steering(0.5F * _vehicle->_controlOrientX, _vehicle->_controlOrientY);
    const Vec2 drop(0, kSpecialSightDrop * static_cast<float>(Screen::Height()));
    // Measured from the middle of the screen. At 1920 x 1080 without steering, the point (1000,
    // 700) gives (40, 160 - 108) = (40, 52), and a canvas scale of 2 turns that into (20, 26).
    const Vec2 fromCenter = steering + Vec2(point) - Vec2(Screen::Width() / 2, Screen::Height() / 2) - drop;
    SpecialWeaponCrosshair->Get<ui::Box>()->SetLocalPosition(fromCenter / ui::Canvas::Scale());
}

void UiPlayerAcircrafthud::UpdateHitFlash() {
    // Written before the early return, so that the value left when the flash runs out still
    // reaches the image. Otherwise a faint remainder would stay visible.
    HitEffect->color = colors::kWhite.WithAlpha(_hitLightning);
    if (_hitLightning <= 0) return;
    _hitLightning -= kHitFadeSpeed * time::Delta();
    // The flash shrinks as it fades, but not below half size: at 0.3 the alpha is 0.3 and the
    // scale 0.5.
    HitEffect->Object().SetLocalScale(Vec3(std::max(_hitLightning, kLeastHitScale)));
}

void UiPlayerAcircrafthud::UpdateReloadWidgets() {
    const int missiles = _vehicle->Vehicle_GetSecondaryAmmo(kFirstWeapon);
    MissilesReloading->Input(std::to_string(missiles), _vehicle->Vehicle_GetSecondaryReloading(kFirstWeapon),
                             missiles < 1);
    if (!AbilityReloading) return;

    const int uses = _vehicle->GetAbilityCnt();
    const float reload = _vehicle->Vehicle_AbilityGetProcent();
    AbilityReloading->Input(std::to_string(uses), reload, uses < 1);
    // Turns the ability's icon red when it is charged, has a use left and the missile warning is
    // showing.
    const bool wouldSaveUs = reload >= 1 && uses > 0 && MissileWarningText->Object().IsActiveSelf();
    if (wouldSaveUs) AbilityReloading->ReloadingImageFilled->color = colors::kRed;
}

void UiPlayerAcircrafthud::UpdateMissileIcon() {
    if (!_vehicle->mainSecondaryWeapon) return;
    const Ref<KS_Item> item = _vehicle->mainSecondaryWeapon->Get<KS_Item>();
    // Without an item or subclass the previous icon stays.
    if (item && item->subclass) missileImage->sprite = item->subclass->icon;
}

}  // namespace vantorra
