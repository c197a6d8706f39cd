// The squad requests whose reply names nothing: "rb" (a hero seated in a love room) keeps
// the hero, squad and seat it was sent for, and its reply applies those, however the
// remembered love-room seat has changed since.
#pragma once

#include "Classes/net/KTKeptRequests.h"

namespace kt::squads {

struct TeamHeroAsk {
    int cardId = 0;
    int group = 0;
    int seat = 0;
};

KTKeptRequests<TeamHeroAsk>& keptTeamHeroes();

// Remembers the ask for its reply, then sends "rb" (card, seat, squad).
void sendChoiceHero(int cardId, int seat, int squad);

}  // namespace kt::squads
