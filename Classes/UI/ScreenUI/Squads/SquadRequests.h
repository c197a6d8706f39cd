// The squad requests whose reply names nothing but must apply what was asked: "rb" (a hero
// seated in a love room) keeps the hero, squad and seat it was sent for, and "hs" (a squad
// switch) the group it asks for. Each reply applies its own request's values, taken in send
// order, however the remembered seat or the pending group has changed since.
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

// The groups of the "hs" requests in flight, oldest first.
KTKeptRequests<int>& keptSquadSwitches();

}  // namespace kt::squads
