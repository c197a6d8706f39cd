// The cards and fruit the server grants for the become-god road: four Ascended Heroes
// (10005, the one hero the client's data lets become a god) and fruit (47192) on the
// stack the lottery fills (9692). Card 7501 is the main card: water (2), star step 2;
// 7502 and 7503, also water, are the three-to-one's materials; 7504, advanced fire (13),
// is the two-to-one's. A god costs the fruit its hero's mark asks (mark 2: the client's
// "godcost" 4). The grant's change keeps the cards where the squad and synthesis answers
// read them (the materials a synthesis consumed are marked there) and the fruit in the
// item answers' bag; the login answer carries both, so a new login finds them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services::becomegod {

constexpr int32_t kHero = 10005;
constexpr int32_t kMainCard = 7501;
constexpr int32_t kThreeToOneMaterials[] = {7502, 7503};
constexpr int32_t kTwoToOneMaterial = 7504;
constexpr int32_t kBasicStyle = 2;
constexpr int32_t kAdvancedStyle = 13;
constexpr int32_t kMainStarStep = 2;
constexpr int32_t kFruit = 47192;
constexpr int32_t kFruitStack = 9692;
constexpr int32_t kGrantedFruit = 4;
constexpr int32_t kGodPrice = 4;

// The fruit the player holds: the lottery's charms until the grant, then what the
// grant and the gods left.
int32_t fruitHeld(const World& world);

// The granted cards the player still holds, as the squad answers write them.
std::vector<login::Card> cardsHeld(const World& world);

// The "up" push of the grant, and the change it makes to the world.
Bytes grantBody(const World& world);
std::function<void(World&)> grantChange();

}  // namespace kt::services::becomegod
