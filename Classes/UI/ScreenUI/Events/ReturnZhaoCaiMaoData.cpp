/*
 * Reads the lucky-cat play reply, once its three ints are known to be there, and turns amounts and
 * the end time into what the reels and the countdown show.
 */
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"

#include <algorithm>

#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

ReturnZhaoCaiMaoData* ReturnZhaoCaiMaoData::instance() {
    static ReturnZhaoCaiMaoData* model = new ReturnZhaoCaiMaoData();
    return model;
}

bool ReturnZhaoCaiMaoData::returnPlay(TMInputStream* s) {
    if (!KTWireScan(s).ints(3).ok()) return false;
    wonAmount = s->readInt();
    timesPlayed = s->readInt();
    gold = s->readInt();
    return true;
}

// Takes the lowest digit off five times: 1234 gives 4, 3, 2, 1, 0, so the last reel shows a
// leading zero.
std::array<int, 5> ReturnZhaoCaiMaoData::makeBits(int amount) {
    int v = std::clamp(amount, 0, 99999);
    std::array<int, 5> bits{};
    for (int& b : bits) {
        b = v % 10;
        v /= 10;
    }
    return bits;
}

int ReturnZhaoCaiMaoData::secondsToEnd() const {
    return std::max(0, ReturnBaseData::instance()->getCountDownSeconds(endTime));
}
