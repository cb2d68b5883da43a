/*
 * Runs at most one scenario at a time, advancing it once a frame. Scenario::Update attaches the
 * first step whose button is on screen, keeps the marker over it, and detaches it once the button
 * goes away. All scenarios share the marker and panel of Advisor::Instance, so a step must be
 * detached before another is attached. The active scenario's name is kept in the player
 * preferences, from which Init resumes it after a short delay.
 */
#include "modes/advisor/advisor.h"

#include "core/player_prefs_extended.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"
#include "platform/ui/control.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr float kResumeDelay = 2;
constexpr Vec2 kMarkerSize{150, 150};

}  // namespace

REGISTER_COMPONENT(Advisor);

void Advisor::StageUI::Describe(Type<StageUI>& type) {
    DESCRIBE_FIELDS(uiState, switchType, clickEffect, targetButton, advise, showAdviseOnce);
}

bool Advisor::StageUI::IsOnScreen() const {
    // The right screen is not enough: a button that is switched off there counts as off screen, so
    // Update lets go of the step.
    return MainMenuUiBehaviour::Instance->UiStageBehavoir()->UiState() == uiState && targetButton->Object().IsActive();
}

Advisor::Stage::Stage(int stageId, std::function<void()> start, Awaited awaiting, std::function<void()> finish)
    : Stage(stageId, std::move(start), std::move(awaiting), std::move(finish), stageId + 1) {}

Advisor::Stage::Stage(int stageId, std::function<void()> start, Awaited awaiting, std::function<void()> finish,
                      int next)
    : id(stageId),
      startAction(std::move(start)),
      avaitingAction(std::move(awaiting)),
      finishAction(std::move(finish)),
      nextStage(next) {}

void Advisor::Scenario::Describe(Type<Scenario>& type) {
    DESCRIBE_FIELDS(name, steps);
}

void Advisor::Scenario::Update() {
    // An attached step is kept for as long as it shows, even if a step of higher priority appears
    // meanwhile. With step 2 attached, step 0 has to wait until step 2 leaves the screen.
    if (currentStage != nullptr && currentStage->IsOnScreen()) {
        // Panels slide in, and windows are resized.
        Instance->PlaceMarkerOver(currentStage->targetButton->Object());
        return;
    }
    if (currentStage != nullptr) Detach();

    for (StageUI& stage : steps) {
        if (stage.switchType == StageUI::SwitchType::UI && stage.IsOnScreen()) {
            // Points into `steps`, so that list must not be resized while a step is attached.
            currentStage = &stage;
            Attach();
            return;
        }
    }
}

void Advisor::Scenario::Attach() {
    StageUI& stage = *currentStage;
    Instance->Highlight(stage.targetButton->Object());
    if (!stage.advise.empty() && !(stage.showAdviseOnce && stage.isAdviseShowed)) {
        Instance->ShowWindow(stage.advise);
        stage.isAdviseShowed = true;
    }
    if (stage.clickEffect != StageUI::Effect::none) {
        stage.targetButton->onClick.Add(Instance.Get(), [this] { PressBtn(); });
    }
}

void Advisor::Scenario::Detach() {
    Instance->StopHighlight(currentStage->targetButton->Object());
    Instance->HideWindow();
    // Must be the same owner that Attach passed to Add, or the click handler would outlive the
    // step.
    currentStage->targetButton->onClick.Remove(Instance.Get());
    currentStage = nullptr;
}

void Advisor::Scenario::PressBtn() {
    if (currentStage == nullptr || currentStage->clickEffect != StageUI::Effect::stopOnClick) return;
    // Detach comes first because StopScenario clears the current scenario, after which OnFrame
    // would no longer reach this step to take its marker down.
    Detach();
    Instance->StopScenario();
}

void Advisor::Describe(Type<Advisor>& type) {
    DESCRIBE_FIELDS(marker, panel, autostartId, Scenarios);
    DESCRIBE_OPERATIONS(StartScenario, StopScenario, ShowWindow, HideWindow);
    DESCRIBE_PROPERTIES(ScenarioName);
}

Routine Advisor::Init() {
    co_await Seconds(kResumeDelay);
    const std::string saved = PlayerPrefsExtended::GetString(SAVETAG);
    // StopScenario saves an empty name, so empty means there is nothing to resume.
    if (!saved.empty()) StartScenario(saved);
}

void Advisor::OnFrame() {
    if (currentScenario != nullptr) currentScenario->Update();
}

void Advisor::StartScenario(const std::string& scenarioName) {
    for (Scenario& scenario : Scenarios) {
        if (scenario.name != scenarioName) continue;
        currentScenario = &scenario;
        PlayerPrefsExtended::SetString(SAVETAG, scenarioName);
        return;
    }
    // Reached only for an unknown name; the running scenario and the saved name stay as they were.
    log::Error("Wrong scenario name: " + scenarioName);
}

void Advisor::StopScenario() {
    autostartId = 0;
    currentScenario = nullptr;
    PlayerPrefsExtended::SetString(SAVETAG, "");
}

void Advisor::ShowWindow(const std::string& term) {
    panel->Object().SetActive(true);
    panel->text->SetTerm(term);
}

void Advisor::HideWindow() {
    panel->Object().SetActive(false);
}

void Advisor::Highlight(Ref<SceneObject> go) {
    SceneObject& object = marker->Object();
    object.SetActive(true);
    object.SetParent(MainMenuUiBehaviour::Instance->Object(), Keep::LocalPose);
    object.SetLocalScale(math::kOne);
    marker->at.size = kMarkerSize;
    PlaceMarkerOver(*go);
}

void Advisor::PlaceMarkerOver(const SceneObject& target) {
    marker->SetScreenPosition(target.GetInParents<ui::Box>()->ScreenRect().Center());
}

void Advisor::StopHighlight(Ref<SceneObject> /*go*/) {
    marker->Object().SetActive(false);
    // Takes the marker back from the menu object that Highlight lent it to.
    marker->Object().SetParent(Object(), Keep::LocalPose);
}

}  // namespace vantorra
