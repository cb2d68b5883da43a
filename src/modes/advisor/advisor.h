#pragma once

#include <functional>

#include "core/user_interface_state.h"
#include "modes/advisor/advisor_panel.h"

namespace vantorra {
namespace ui {
class Box;
class Button;
}  // namespace ui
class AchievementSignalBase;

// Guides the player through the main menu. A scenario lays a marker over the button that matters on the screen at hand
// and gives advice about it. The running scenario's name is saved, so it resumes whenever the menu loads.
class Advisor : public Component {
public:
    // A button of one screen, and what to say about it.
    struct StageUI {
        enum class SwitchType { UI, Action };
        enum class Effect { none, stopOnClick, nextStage };

        UserInterfaceState uiState = UserInterfaceState::Nothing;
        SwitchType switchType = SwitchType::UI;
        Effect clickEffect = Effect::none;
        Ref<ui::Button> targetButton;
        std::string advise;
        bool showAdviseOnce = false;
        bool isAdviseShowed = false;

        bool IsOnScreen() const;

        static void Describe(Type<StageUI>& type);
    };

    // A stage that code drives rather than a button.
    struct Stage {
        using Awaited = std::function<void(AchievementSignalBase&)>;

        Stage() = default;
        Stage(int stageId, std::function<void()> start, Awaited awaiting, std::function<void()> finish);
        Stage(int stageId, std::function<void()> start, Awaited awaiting, std::function<void()> finish, int next);

        int id = 0;
        std::function<void()> skipAction;
        std::function<void()> startAction;
        Awaited avaitingAction;
        std::function<void()> finishAction;
        int nextStage = 0;
        Ref<ui::Button> button;
    };

    struct Scenario {
        std::string name;
        // In order of priority.
        List<StageUI> steps;
        // The attached stage, one of `steps`.
        StageUI* currentStage = nullptr;

        void Update();
        void Attach();
        void Detach();
        void PressBtn();

        static void Describe(Type<Scenario>& type);
    };

    static constexpr const char* SAVETAG = "activeScenario";
    static inline Ref<Advisor> Instance;

    Ref<ui::Box> marker;
    Ref<AdvisorUIPanel> panel;
    int autostartId = 1;
    List<Scenario> Scenarios;

    void StartScenario(const std::string& scenarioName);
    void StopScenario();
    void ShowWindow(const std::string& term);
    void HideWindow();
    void Highlight(Ref<SceneObject> go);
    // One marker serves every stage, so the object that it marked makes no difference.
    void StopHighlight(Ref<SceneObject> go);

    static void Describe(Type<Advisor>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { StartRoutine(Init()); }
    void OnFrame() override;

    Routine Init();
    void PlaceMarkerOver(const SceneObject& target);
    std::string ScenarioName() const { return currentScenario != nullptr ? currentScenario->name : ""; }

    Scenario* currentScenario = nullptr;
};

DESCRIBE_ENUM(Advisor::StageUI::SwitchType, UI, Action);
DESCRIBE_ENUM(Advisor::StageUI::Effect, none, stopOnClick, nextStage);

}  // namespace vantorra
