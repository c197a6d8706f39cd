/*
 * Reads both counts into locals and stores them only after the reward block has been read too, so
 * a cut reply leaves the model's three values as they were.
 */
#include "Classes/data/ReturnDayRewardData.h"

#include "Classes/data/KTRewardBlock.h"
#include "Classes/data/KTStatic.h"
#include "framework/TMStream.h"

bool ReturnDayRewardData::returnDayRewardSuccess(TMInputStream* s) {
    if (!s) return false;
    const int signedCount = s->readInt();
    const int left = s->readInt();
    KTRewardBlock block;
    if (s->isOverrun() || !block.read(s, false)) return false;
    signInValue1 = signedCount;
    signInValue2 = left;
    claimedToday = true;
    KTStatic::statisticsGold("得到次日奖励", static_cast<float>(block.gold), 1);
    block.applyTotals();
    return true;
}
