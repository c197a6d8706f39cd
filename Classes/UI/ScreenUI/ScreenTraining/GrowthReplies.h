// What the card and equipment growth readers share: the fixed part of a reply checked
// before anything is written, the silver a confirmed request costs, the material it
// consumes, and the gains of a decomposition.
#pragma once

#include <vector>

#include "Classes/widgets/KTRewardLayer.h"

class TMInputStream;

namespace kt::growth {

void post(int message);
// At least n ints left in an unbroken stream.
bool hasInts(const TMInputStream* stream, unsigned int n);
// The player's silver lowered by the kept cost (saturating), then message 6.
void spendSilver(int cost);
// The owned stack of the static item loses the count: one stack read and written, never
// below 0; no stack, or a piece of equipment, leaves the bag as it is. Then message 35.
void takeMaterial(int itemIndex, int count);
// The decomposition gains (count, then records of ignored int, owned id, static id, count;
// the count capped by the payload) added to the bag; the rewards, one per record.
std::vector<KTReward> addDecompositionGains(TMInputStream* stream);
// The reward display of a decomposition on the popup stack; none for no gains.
void showDecompositionGains(std::vector<KTReward> gains);
// hero.json / item.json "updateId" of a static id (a decimal text), as an id.
int updatedIdOf(int kind, int staticId);

}  // namespace kt::growth
