#include "meta/tournament/tournament.h"

#include "platform/scene/type.h"

namespace vantorra {

#ifdef VANTORRA_TOURNAMENT
TournamentBuildTypeEnum TournamentBuildType::Type = TournamentBuildTypeEnum::TOURNAMENT;
#else
TournamentBuildTypeEnum TournamentBuildType::Type = TournamentBuildTypeEnum::STANDART;
#endif

// Marks an object that only the tournament edition shows.
class MainMenuUiStatusByTournament : public Component {
    void OnStart() override { Object().SetActive(TournamentBuildType::IsTournament()); }
};

REGISTER_COMPONENT(MainMenuUiStatusByTournament);

}  // namespace vantorra
