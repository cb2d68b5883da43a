/*
 * Steps through the objectives by index: OnFrame polls the current one, and once it reports
 * completion a pause runs before the next is activated. TryToNext drives that pause through the
 * states Idle, Running and Elapsed, and has to be called on successive frames to get through it.
 * Completing the last objective, or a failure, starts a fade, and OnFrame loads a scene when the
 * fade is far enough along.
 */
#include "modes/scripted/mission_runner.h"

#include "battle_ui/cameras/camera_bright.h"
#include "modes/cinematic/cinematic.h"
#include "platform/base/strings.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kFadeSpeed = 60;
constexpr float kDarkEnough = 0.95F;

}  // namespace

REGISTER_COMPONENT(KS_Mission);

void KS_Mission::Describe(Type<KS_Mission>& type) {
    // An opening cinematic needs the cinematic player started.
    type.Order(2);
    DESCRIBE_FIELDS(_kS_Cinematic, mCurrentObjective, KS_MissionObjectives, WinningIsNotImportant, _nextMission);
    DESCRIBE_OPERATIONS(SetCompleted, SetFailed, StartCinematic);
    DESCRIBE_PROPERTIES(isMissionCompleted, isMissionFailed);
}

void KS_Mission::StartMission() {
    GetCurrentObjective()->SetActive(true);
    log::Info("Started Objective: " + GetCurrentObjective()->Name());
}

std::string KS_Mission::GetObjectiveDesc() const {
    return isMissionCompleted || isMissionFailed ? "" : GetCurrentObjective()->Desc();
}

void KS_Mission::OnFrame() {
    const Ref<KS_MissionObjectiveBase> objective = GetCurrentObjective();
    if (objective && !isMissionCompleted && objective->IsCompleted()) TryToNext();

    // Developer keys.
    if (input::KeyHeld(input::Key::C) && !isMissionCompleted) TryToNext();
    if (input::KeyHeld(input::Key::V)) {
        // Set directly and not through SetCompleted, so the scene changes without the fade.
        isMissionCompleted = true;
        NextMission();
    }

    if (_beginToExit && CameraBright::instance->GetBright() > kDarkEnough) {
        // Cleared before the load, so that later frames don't ask for it again.
        _beginToExit = false;
        NextMission();
    }
}

void KS_Mission::TryToNext() {
    if (GetTimerCompleted()) {
        NextObjective();
        if (!isMissionCompleted) StartMission();
        return;
    }
    StartDelayTimer();
    UpdateDelayTimer();
}

// The index stays on the last objective at the end and so remains within the list during the fade.
// Of three objectives, 0 and 1 move on and 2 completes the mission.
void KS_Mission::NextObjective() {
    GetCurrentObjective()->isActive = false;
    if (mCurrentObjective == KS_MissionObjectives.Count() - 1) {
        SetCompleted(true);
        return;
    }
    ++mCurrentObjective;
    log::Info(fmt::format("Next Mission Objective: {}", KS_MissionObjectives.Count()));
}

bool KS_Mission::GetTimerCompleted() {
    if (missionDelayTimerStatus != Delay::Elapsed) return false;
    missionDelayTimerStatus = Delay::Idle;
    missionDelayTime = 0;
    log::Info("Time Completed Send!");
    return true;
}

// Acts only from Idle, so the repeated calls from TryToNext don't restart a running countdown. The
// finished objective is switched off already here, which hides its marker during the pause.
void KS_Mission::StartDelayTimer() {
    if (missionDelayTimerStatus != Delay::Idle) return;
    const Ref<KS_MissionObjectiveBase> objective = GetCurrentObjective();
    if (objective) objective->isActive = false;
    missionDelayTime = objective ? objective->GetTimer() : 0;
    missionDelayTimerStatus = Delay::Running;
    log::Info("Time is!: " + strings::FromFloat(missionDelayTime));
    log::Info("Time Started!: " + strings::FromFloat(missionDelayTime));
}

// With a delay of 3 and frames of 0.5 seconds, the sixth call reaches 0, the seventh sets Elapsed,
// and the eighth TryToNext moves on.
void KS_Mission::UpdateDelayTimer() {
    if (missionDelayTime > 0) {
        missionDelayTime -= time::Delta();
        return;
    }
    missionDelayTimerStatus = Delay::Elapsed;
    log::Info("Time Completed!");
}

void KS_Mission::SetCompleted(bool state) {
    isMissionCompleted = state;
    if (!state) return;
    log::Info("Mission Completed!");
    ExitMission();
}

// Passing false only clears the flag; a fade that has begun still ends in a scene load.
void KS_Mission::SetFailed(bool state) {
    isMissionFailed = state;
    if (!state) return;
    log::Info("Mission Failed!");
    ExitMission();
}

void KS_Mission::ExitMission() {
    _beginToExit = true;
    CameraBright::instance->KS_SetBright(0, 1, kFadeSpeed, false);
}

void KS_Mission::NextMission() {
    // After a failure the current scene is loaded again, unless WinningIsNotImportant is set and a
    // next scene is named.
    const bool goesOn = !_nextMission.empty() && (isMissionCompleted || WinningIsNotImportant);
    scenes::Load(goesOn ? _nextMission : scenes::CurrentName());
}

void KS_Mission::StartCinematic(const std::string& name) {
    if (_kS_Cinematic) _kS_Cinematic->StartCinematic(name, false);
}

}  // namespace vantorra
