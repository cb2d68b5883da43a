#pragma once

#include <string>

#include "platform/base/enum_names.h"

namespace vantorra {

enum class TournamentBuildTypeEnum { STANDART, TOURNAMENT };
DESCRIBE_ENUM(TournamentBuildTypeEnum, STANDART, TOURNAMENT);

// Which edition this is. The CMake option VANTORRA_TOURNAMENT builds the one for organised matches, which forces no
// tutorial, shows no ads and offers the spectator's tools. Only tests change it at run time.
struct TournamentBuildType {
    static TournamentBuildTypeEnum Type;

    static bool IsTournament() { return Type == TournamentBuildTypeEnum::TOURNAMENT; }
};

// The equipment that a tournament room prescribes, by item id. The host's choice lasts for the run.
struct MainMenuUiTournament {
    static inline std::string DefaultGun = "item_h_gau16";
    static inline std::string DefaultMissiles = "m101dbx";
    static inline std::string DefaultAicraft = "item_f14";
};

}  // namespace vantorra
