#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "services/promotion/cross_promo.h"

namespace vantorra {
class MainMenuUiMessageBox;
class MainMenuUiState;

// Tells the player once a run that a newer version exists, going by this game's entry in the cross-promotion document.
class UpdateNotificatorController : public Component {
public:
    // 1 when the first is newer, -1 when it is older. Raises ParseError for a part that is no whole number.
    static int CompareVersions(std::string_view first, std::string_view second);

    void GoToGoogleAndExit();
    void GoToGoogle();
    void ExecuteCurrentURL();

    static void Describe(Type<UpdateNotificatorController>& type);

private:
    void OnCreate() override;
    Routine NoticeWhenIdle();
    void ShowNoticeIfOutdated();

    static inline bool _Started = false;

    std::optional<promotion::Game> _currentGameInfo;
    Ref<MainMenuUiState> _uiStateBehaviour;
    Ref<MainMenuUiMessageBox> _messageBox;
};

}  // namespace vantorra
