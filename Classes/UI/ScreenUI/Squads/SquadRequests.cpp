#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"

#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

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

KTKeptRequests<int>& keptSquadSwitches() {
    static KTKeptRequests<int> kept;
    return kept;
}

}  // namespace kt::squads

// The record's pending group is the last one asked for; the reply reads its own.
void KTServerProtocol::sendProtocol_changeSquad(int squadGroup) {
    ReturnBaseData::instance()->pendingSquad = squadGroup;
    kt::squads::keptSquadSwitches().keep(squadGroup);
    KTRequest("hs").putInt(squadGroup).send();
}
