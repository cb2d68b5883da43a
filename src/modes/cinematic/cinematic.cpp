/*
 * Runs a cinematic as a switch between two states, with _kS_Cinematic as the request and
 * _cinemaTrue as what is running. OnFrame() compares them and calls Cinematic(), which changes
 * camera, HUD, windows and controls together and then makes both flags equal. While it runs,
 * OnFrame() counts the time down and OnGui() draws the bars and the authors' text. TakeControl()
 * records whom it has switched off, and GiveControlBack() restores from that list.
 */
#include "modes/cinematic/cinematic.h"

#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/overlay/hud.h"
#include "battle_ui/overlay/ks_gui.h"
#include "core/options/ks_settings.h"
#include "net/player.h"
#include "platform/input/input.h"
#include "platform/render/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kOpeningFadeSpeed = 300;
constexpr float kClosingFadeSpeed = 150;
constexpr float kContrastPulse = 10;
constexpr int kBottomBarDivisor = 9;
constexpr float kAuthorsInSeconds = 10;
constexpr float kAuthorsOutSeconds = 5;
constexpr float kOwnAspect = 0;

void SwitchWindows(InGameStateWindowEnum from, InGameStateWindowEnum to) {
    const Ref<BattleUIManager> windows = BattleUIManager::Instance;
    // Acts just when the expected window is open, so another window is left alone and repeated
    // calls do no more.
    if (windows && windows->CurrentState == from) windows->SwitchState(to);
}

}  // namespace

REGISTER_COMPONENT(KS_Cinematic);

void KS_Cinematic::Describe(Type<KS_Cinematic>& type) {
    // After the exit box, which must not take the Escape that ends a cinematic for a wish to leave.
    type.Order(1);
    DESCRIBE_FIELDS(ks_CinematicName, _kS_Cinematic, _hudObject, _cinemaTime, cinemaRectHeight, _drawAuthors, _theText);
    DESCRIBE_OPERATIONS(Cinematic, SkipCinematic);
    DESCRIBE_PROPERTIES(InCinematic);
}

void KS_Cinematic::OnStart() {
    if (!ks_CinematicName.empty() && KS_Settings::instance) _kS_Cinematic = KS_Settings::instance->GetIntroState();
    // Keeps the full length before OnFrame() starts to count _cinemaTime down; StartCinematic()
    // refills it from here.
    _maxTime = _cinemaTime;
}

void KS_Cinematic::OnFrame() {
    // Cinematic() makes the flags equal, so this fires once for each change of the request, also
    // when the field was set directly.
    if (_kS_Cinematic != _cinemaTrue) Cinematic(_kS_Cinematic);
    if (!_cinemaTrue) return;
    // Repeated each frame, so a return to the Game window during the cinematic is closed again.
    SwitchWindows(InGameStateWindowEnum::Game, InGameStateWindowEnum::CloseAll);
    _cinemaTime -= time::Delta();
    if (_cinemaTime <= 0 || input::KeyPressed(input::Key::Escape)) Cinematic(false);
}

void KS_Cinematic::StartCinematic(const std::string& name, bool authors) {
    // The name must be set first, because Cinematic(true) plays the clip by it.
    ks_CinematicName = name;
    Cinematic(true);
    _cinemaTime = _maxTime;
    _drawAuthors = authors;
}

void KS_Cinematic::Cinematic(bool isStatus) {
    CameraBright::instance->KS_SetBright(1, 0, isStatus ? kOpeningFadeSpeed : kClosingFadeSpeed, false);
    const Ref<ClipPlayer> clips = Camera::Main()->Get<ClipPlayer>();
    const Ref<CameraControl> chaseCamera = Camera::Main()->Get<CameraControl>();
    // The chase camera is optional, while the clip player and the HUD object are needed in both
    // directions.
    if (chaseCamera) chaseCamera->_cinimatic = isStatus;
    _hudObject->Get<Hud>()->SetEnableDraw(!isStatus, true, false);

    if (isStatus) {
        clips->Play(ks_CinematicName);
        if (chaseCamera) chaseCamera->SetContrastStr(kContrastPulse);
        TakeControl();
    } else {
        clips->Stop();
        SwitchWindows(InGameStateWindowEnum::CloseAll, InGameStateWindowEnum::Game);
        GiveControlBack();
    }
    _cinemaTrue = isStatus;
    _kS_Cinematic = isStatus;
}

// A dead pilot's participant is listed too, or nothing would ever switch it on again.
void KS_Cinematic::TakeControl() {
    for (const Ref<Player>& player : FindAll<Player>()) {
        if (!player->IsGlobalPlayer) continue;
        player->_enableControl = false;
        // Listed before the vehicle is looked at, so the early continue below cannot leave this
        // participant out.
        _blockControlled.Add(player->Object());

        const Ref<VehShip> vehicle = player->Get<VehShip>();
        if (!vehicle || vehicle->Vehicle_GetDeathStatus()) continue;
        vehicle->_enableControl = false;
        // Taking control away does not by itself end fire already under way, so that is stopped as
        // well.
        vehicle->Vehicle_Weapons_StopFire();
    }
}

void KS_Cinematic::GiveControlBack() {
    // The list is emptied before the loop, so a second call finds nothing to restore. Objects
    // destroyed during the cinematic are skipped.
    for (const Ref<SceneObject>& object : std::exchange(_blockControlled, {})) {
        if (!object) continue;
        object->Get<Player>()->Activate();
        if (const Ref<VehShip> vehicle = object->Get<VehShip>()) vehicle->_enableControl = true;
    }
}

void KS_Cinematic::OnGui() {
    if (!_kS_Cinematic) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    // At a height of 1080 and a setting of 10 the top bar is 108 high. The bottom one starts at
    // 972 and is 120 high, so it runs past the lower edge. The lower limit of 1 prevents a
    // division by zero.
    const int barHeight = height / std::max(cinemaRectHeight, 1);
    Render_Colored_Rectangle(0, 0, width, barHeight);
    Render_Colored_Rectangle(0, height - barHeight, width, height / kBottomBarDivisor);

    if (!_drawAuthors) return;
    FadeAuthors();
    KS_GUI::instance->SetCustomColor(1, 1, 1, _alpha);
    // Half the text's width is the least x, which keeps centred text from crossing the left edge:
    // at a width of 1920, x is 320, but a text 800 wide moves it to 400.
    const int x = std::max(width / 6, math::CeilToInt(_theText.Size().x / 2));
    KS_GUI::instance->DrawElementCenter(_theText, x, height - height / 2, kOwnAspect);
}

void KS_Cinematic::Render_Colored_Rectangle(int x, int y, int width, int height) const {
    const Vec4 box(x, y, width, height);
    gui::SetColor(colors::kBlack);
    gui::FillRect({box.x, box.y, box.z, box.w});
}

void KS_Cinematic::FadeAuthors() {
    if (_alphastate == AuthorsFade::In) {
        // Steps of delta over 10 raise _alpha from 0 to 1 in ten seconds if this runs once a
        // frame. MoveTowards() stops exactly at its target, so the tests for 1 and 0 are met.
        _alpha = math::MoveTowards(_alpha, 1, time::Delta() / kAuthorsInSeconds);
        if (_alpha >= 1) _alphastate = AuthorsFade::Out;
    } else {
        _alpha = math::MoveTowards(_alpha, 0, time::Delta() / kAuthorsOutSeconds);
        if (_alpha <= 0) _alphastate = AuthorsFade::Done;
    }
}

}  // namespace vantorra
