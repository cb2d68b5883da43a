#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// The screen that the menu is asked to show. Whoever wants another screen writes it here, and MainMenuUiBehaviour acts
// on it in the next frame.
class MainMenuUiState : public Component {
public:
    enum class UserInterfaceState {
        Nothing = 0,
        Connection = 1,
        MainMenu = 2,
        Multiplayer = 3,
        PlayGame = 4,
        WeaponCustomization = 5,
        WeaponShop = 6,
        WeaponPreview = 7,
        Inventory = 8,
        Settings = 9,
        Statistics = 10,
        PremiumMenu = 11,
        PlayerInfo = 12,
        DailyReward = 13,
        CustomGames = 14,
        Bonuses = 16,
        RateUs = 17,
        Rename = 18,
        SocialPackage = 19,
        NoAdsPackage = 20,
        StarterPackage = 21,
        PhotoMode = 22,
        Challenges = 23,
        Exchange = 24,
        Campagin = 25,
        GamepadRedind = 26,
        RoundStats = 27,
        LeagueInfo = 28,
        SeasonReward = 29,
    };

    // Also closes the daily challenges.
    void ChangeState(UserInterfaceState newState, bool changeStateWithFadeout);
    // For buttons: the change with a fade.
    void Open(UserInterfaceState newState) { ChangeState(newState, true); }

    UserInterfaceState UiState() const { return uiState; }
    void SetUiState(UserInterfaceState state) { uiState = state; }
    bool GetFadeoutChangeState() const { return _changeStateWithFadeout; }
    void SetFadeoutChangeState(bool flag) { _changeStateWithFadeout = flag; }
    void OnUiStateChanged(UserInterfaceState /*newState*/) {}

    // The screen that the menu of the next scene opens on, once: a change of language reloads the scene under the
    // settings screen and comes back to it.
    static inline UserInterfaceState ReopenAfterLoad = UserInterfaceState::Nothing;

    static void Describe(Type<MainMenuUiState>& type);

private:
    void OnStart() override;

    bool _changeStateWithFadeout = true;
    UserInterfaceState uiState = UserInterfaceState::MainMenu;
};

using UserInterfaceState = MainMenuUiState::UserInterfaceState;
DESCRIBE_ENUM(UserInterfaceState, Nothing, Connection, MainMenu, Multiplayer, PlayGame, WeaponCustomization, WeaponShop,
              WeaponPreview, Inventory, Settings, Statistics, PremiumMenu, PlayerInfo, DailyReward, CustomGames,
              Bonuses, RateUs, Rename, SocialPackage, NoAdsPackage, StarterPackage, PhotoMode, Challenges, Exchange,
              Campagin, GamepadRedind, RoundStats, LeagueInfo, SeasonReward);

}  // namespace vantorra
