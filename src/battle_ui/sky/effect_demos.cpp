// Panels for trying the sky and the heat shimmer.
#include "battle_ui/sky/mobile_sky_system.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/dev_window.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

// Shows the sky's time of day, edits the day's length, and hides the sky.
class SkyDemoGUI : public Component {
public:
    Ref<SceneObject> skyPrefab;

    static void Describe(Type<SkyDemoGUI>& type) {
        DESCRIBE_FIELDS(skyPrefab);
        DESCRIBE_PROPERTIES(hidden);
    }

private:
    static constexpr int kDaySeconds = 86'400;
    static constexpr float kShortestDay = 90;
    static constexpr Vec2 kSize{240, 96};

    // The sky is looked for below skyPrefab if one is set, otherwise below this object. If none is
    // found, OnGui draws nothing.
    void OnStart() override { skyScript = (skyPrefab ? *skyPrefab : Object()).GetInChildren<MobileSkySystem>(); }

    void OnGui() override {
        if (!skyScript) return;
        const dev::Window window("Sky demo", {static_cast<float>(Screen::Width()) - kSize.x, 0, kSize.x, kSize.y});
        // A time of 0.4 gives second 34560, which the label shows as 09:36:00.
        const int second = math::TruncateToInt(skyScript->time * kDaySeconds);
        dev::Label(fmt::format("Game Time: {:02}:{:02}:{:02}", second / 3600, second / 60 % 60, second % 60));
        dev::Label(fmt::format("Day Duration: {:.0f}", skyScript->dayInterval));
        // The slider writes straight into the running sky. Its lower end must stay above zero,
        // because MobileSkySystem divides by dayInterval.
        skyScript->dayInterval = dev::Slider("Day", skyScript->dayInterval, kShortestDay, kDaySeconds);
        if (dev::Button(hidden ? "Enable Sky" : "Disable Sky")) SetHidden(!hidden);
    }

    void SetHidden(bool isHidden) {
        hidden = isHidden;
        for (const Ref<SceneObject>& child : Object().Children()) {
            // A child that carries a light stays active, so the scene keeps its lighting. The sky
            // hangs the billboards under its lights at start, so they have to be switched
            // separately below.
            if (!child->Get<Light>()) child->SetActive(!hidden);
        }
        skyScript->sunBillboard->SetActive(!hidden);
        skyScript->moonBillboard->SetActive(!hidden);
    }

    Ref<MobileSkySystem> skyScript;
    bool hidden = false;
};

// Buttons that step the two figures of a heat-shimmer material.
class HeatControl : public Component {
public:
    Ref<SceneObject> heat;

    static void Describe(Type<HeatControl>& type) {
        DESCRIBE_FIELDS(heat);
        type.Property("strength", [](const HeatControl& control) { return control._strength.value; });
        type.Property("transparency", [](const HeatControl& control) { return control._transparency.value; });
    }

private:
    // It is raised only from at most `highest`, and lowered only from at least `lowest`.
    struct Figure {
        const char* property;
        const char* label;
        float lowest;
        float highest;
        float value = 0;
        float initial = 0;
    };

    static constexpr float kStep = 0.01F;

    void OnStart() override {
        heatMaterial = heat->Get<MeshRenderer>()->OwnMaterial();
        for (Figure* figure : {&_strength, &_transparency}) {
            // The starting value is kept as well, for the Default button to return to.
            figure->value = figure->initial = heatMaterial->GetFloat(figure->property);
        }
    }

    void OnGui() override {
        // Rows are handed out in the order of the Button calls, so the count must start again on
        // each pass or the buttons would move down the screen.
        _nextButton = 0;
        Edit(_strength);
        Edit(_transparency);
        if (Button("Toggle Heat")) heat->SetActive(!heat->IsActiveSelf());
    }

    void Edit(Figure& figure) {
        // Button stands first in the condition because it also draws the button and takes up a
        // row; with the limit tested first, the button would vanish at the limit. The limit is
        // tested before the step, so a distortion of 0.295 still rises to about 0.305 and then
        // stays.
        if (Button(fmt::format("More {}", figure.label)) && figure.value <= figure.highest) figure.value += kStep;
        if (Button(fmt::format("Less {}", figure.label)) && figure.value >= figure.lowest) figure.value -= kStep;
        if (Button(fmt::format("Default {}", figure.label))) figure.value = figure.initial;
        heatMaterial->SetFloat(figure.property, figure.value);
    }

    bool Button(const std::string& label) {
        // Rows are 30 apart and 20 high, so the seventh button, the toggle, starts at 180.
        return gui::Button({0, 30 * static_cast<float>(_nextButton++), 150, 20}, label);
    }

    Asset<Material> heatMaterial;
    Figure _strength{"strength", "Distortion", 0.1F, 0.3F};
    Figure _transparency{"transparency", "Transparency", 0.02F, 0.1F};
    int _nextButton = 0;
};

REGISTER_COMPONENT(SkyDemoGUI);
REGISTER_COMPONENT(HeatControl);

}  // namespace
}  // namespace vantorra
