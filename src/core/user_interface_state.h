/*
 * Gives each main menu screen a fixed number and describes its name for use as text.
 */
#pragma once

#include "platform/base/enum_names.h"

namespace vantorra {

// The screens of the main menu. The menu shows them, and the advisor points at their buttons.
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
    // The numbers have a gap: 14 is followed by 16. A loop from 0 to 29 would therefore meet 15,
    // which is no screen.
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
// This list repeats the enumerators by hand. A screen added above must be added here too, spelled
// the same, to be described.
DESCRIBE_ENUM(UserInterfaceState, Nothing, Connection, MainMenu, Multiplayer, PlayGame, WeaponCustomization, WeaponShop,
              WeaponPreview, Inventory, Settings, Statistics, PremiumMenu, PlayerInfo, DailyReward, CustomGames,
              Bonuses, RateUs, Rename, SocialPackage, NoAdsPackage, StarterPackage, PhotoMode, Challenges, Exchange,
              Campagin, GamepadRedind, RoundStats, LeagueInfo, SeasonReward);

}  // namespace vantorra
