#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra::BE {

// A pop-up that gives one skill point for starting an ad.
class UISkillPointsGet : public Component {
public:
    static inline Ref<UISkillPointsGet> instance;

    Ref<ui::Image> Dialog;

    static void Show() { instance->_Show(); }
    void _Show();
    void Hide() { Object().SetActive(false); }
    void OnButtonCancel() { Hide(); }
    void OnButtonOk();
    void ShowAds();

    static void Describe(Type<UISkillPointsGet>& type);

private:
    void OnStart() override { instance = this; }
    void OnFrame() override;
};

}  // namespace vantorra::BE
