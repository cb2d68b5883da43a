#pragma once

#include "platform/ui/pointer.h"

namespace vantorra {

// The instruction panels of a training scenario. One shows at a time, in slow motion if asked, until it is clicked.
class UiTurotial : public Component, public ui::PointerListener {
public:
    List<Ref<SceneObject>> _tutorialPanel;

    void EnableTutorial(int index, bool pause);
    void Skip();
    void OnPointerClick(const ui::PointerEvent& /*event*/) override { Skip(); }

    static void Describe(Type<UiTurotial>& type);

private:
    void OnDestroy() override;

    void HidePanels();
    void SetSlowed(bool isSlowed);

    bool _isSlowed = false;
};

}  // namespace vantorra
