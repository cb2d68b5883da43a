#pragma once

#include "menu/screens/panel_base.h"

namespace vantorra {
class CustomTabs;
class StatisticField;

// The screen with the statistics and the achievements as its two tabs.
class MainMenuUiPlayerInfoPanelBehaviour : public ReturningPanel {
public:
    Ref<CustomTabs> _tabsController;

    void OpenStatistics();
    void OpenAchievements();

    static void Describe(Type<MainMenuUiPlayerInfoPanelBehaviour>& type);
};

// The statistics tab, where the name and the team number can also be edited.
class MainMenuUiPlayerStatistics : public Component {
public:
    Ref<ui::Image> _rankImage;
    Ref<ui::Text> _lvlText;
    Ref<ui::Text> _rankText;
    Ref<ui::InputField> _nicknameText;
    Ref<ui::InputField> _teamFieldInputField;
    List<Ref<StatisticField>> _fieldList;

    void OnNicknameChanged();
    void OnTeamChanged();

    static void Describe(Type<MainMenuUiPlayerStatistics>& type);

private:
    void OnEnable() override;
    void OnStart() override;
};

}  // namespace vantorra
