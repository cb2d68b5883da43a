#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class PlayerName;

// Changes the pilot's name: free the first time, and for hard currency after that.
class PlayerRenameUI : public Component {
public:
    static constexpr const char* SAVE_STRING = "FirstNickChanged";
    static inline Ref<PlayerRenameUI> Instance;

    Ref<ui::Text> placeHolder;
    // Its parent is shown once a change has a price.
    Ref<ui::Text> pricePanel;
    Ref<ui::InputField> input;
    Asset<Sound> soundCodeOk;
    Asset<Sound> soundCodeWrong;
    int secondChangePrice = 100;

    void ResetWindow();
    void EnterNewNickname();
    static bool IsNickChanged();

    static void Describe(Type<PlayerRenameUI>& type);

private:
    void OnCreate() override;
    void OnEnable() override { ResetWindow(); }
    void OnFrame() override;
    bool Pay();

    Ref<PlayerName> playerName;
};

}  // namespace vantorra
