#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"

#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"

namespace kt::squads {

KTKeptRequests<TeamHeroAsk>& keptTeamHeroes() {
    static KTKeptRequests<TeamHeroAsk> kept;
    return kept;
}

void sendChoiceHero(int cardId, int seat, int squad) {
    ReturnBaseData::instance()->setTeamHeroId(cardId);
    keptTeamHeroes().keep({cardId, squad, seat});
    KTServerProtocol::sendChoiceHero(cardId, seat, squad);
}

}  // namespace kt::squads
