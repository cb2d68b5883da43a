/*
 * Switches between two tabs by index, and on the statistics tab shows profile values and accepts
 * edits to two of them. The name and the statistic fields are refreshed on every enable, while the
 * level, its icon and the team number are read at start. An edit goes straight to PlayerName or
 * TeamHolder, and unusable input is replaced by the stored value.
 */
#include "menu/player_info/player_info_screen.h"

#include "core/helpers/utilities.h"
#include "menu/menu_support.h"
#include "menu/meta/statistic_field.h"
#include "menu/widgets/tabs.h"
#include "meta/statistics/statistic_tracker.h"
#include "net/team_holder.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "profile/player_name.h"

namespace vantorra {
namespace {

// These indices must match the order of the tabs in _tabsController.
constexpr int kStatisticsTab = 0;
constexpr int kAchievementsTab = 1;

}  // namespace

REGISTER_COMPONENT(MainMenuUiPlayerInfoPanelBehaviour);

void MainMenuUiPlayerInfoPanelBehaviour::Describe(Type<MainMenuUiPlayerInfoPanelBehaviour>& type) {
    type.Base<ReturningPanel>();
    DESCRIBE_FIELDS(_tabsController);
    DESCRIBE_OPERATIONS(OpenStatistics, OpenAchievements);
}

void MainMenuUiPlayerInfoPanelBehaviour::OpenStatistics() {
    _tabsController->OpenCustomTab(kStatisticsTab);
}

void MainMenuUiPlayerInfoPanelBehaviour::OpenAchievements() {
    _tabsController->OpenCustomTab(kAchievementsTab);
}

REGISTER_COMPONENT(MainMenuUiPlayerStatistics);

void MainMenuUiPlayerStatistics::Describe(Type<MainMenuUiPlayerStatistics>& type) {
    DESCRIBE_FIELDS(_rankImage, _lvlText, _rankText, _nicknameText, _teamFieldInputField, _fieldList);
    DESCRIBE_OPERATIONS(OnNicknameChanged, OnTeamChanged);
}

// Runs each time the tab is shown, so statistics and a name changed elsewhere in the meantime are
// picked up.
void MainMenuUiPlayerStatistics::OnEnable() {
    for (const Ref<StatisticField>& field : _fieldList) {
        field->Initialization(StatisticTracker::Instance);
    }
    _nicknameText->SetText(PlayerName::Instance->Name());
}

void MainMenuUiPlayerStatistics::OnStart() {
    const int level = menu::LevelFromExperience();
    _rankText->SetText(std::to_string(level));
    _lvlText->SetText(std::to_string(level));
    _rankImage->sprite = Utilities::GetRankIcon(level);
    _teamFieldInputField->SetText(std::to_string(TeamHolder::instance->Team()));
}

// An empty name is not stored; the field gets the current one back.
void MainMenuUiPlayerStatistics::OnNicknameChanged() {
    if (_nicknameText->GetText().empty()) {
        _nicknameText->SetText(PlayerName::Instance->Name());
    } else {
        PlayerName::Instance->SetName(_nicknameText->GetText(), true);
    }
}

// Text that does not parse as an integer leaves the team as it is, and the field returns to the
// stored number.
void MainMenuUiPlayerStatistics::OnTeamChanged() {
    if (const std::optional<int> team = strings::TryParseInt(_teamFieldInputField->GetText())) {
        TeamHolder::instance->SetTean(*team);
    } else {
        _teamFieldInputField->SetText(std::to_string(TeamHolder::instance->Team()));
    }
}

}  // namespace vantorra
