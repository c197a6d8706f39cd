// The lucky-cat model: plays, winnings and the activity's end. Made on first use by
// instance(), kept for the run.
#pragma once

#include <array>

class TMInputStream;

class ReturnZhaoCaiMaoData {
public:
    static ReturnZhaoCaiMaoData* instance();
    bool init() {
        timesPlayed = 0;
        wonAmount = 0;
        gold = 0;
        return true;
    }
    void clearForLogin() {
        init();
        for (int& value : introValues) value = 0;
        secondsLeft = endTime = 0;
    }

    // "ks" status 0: the amount won, the tries used, the gold after. A reply cut short
    // changes nothing and gives false.
    bool returnPlay(TMInputStream* stream);

    // The five reels' digits, units first. The reels hold five digits: an amount beyond
    // them shows as 99999 (and below 0 as 0) instead of losing its top digit.
    static std::array<int, 5> makeBits(int amount);
    // Seconds to the activity's end, from the server's clock.
    int secondsToEnd() const;

    // The lucky-cat table's rows minus this are the plays left.
    int timesPlayed = 0;
    int wonAmount = 0;
    int gold = 0;
    // The six values that fill the markers of the introduction text.
    int introValues[6] = {};
    // Seconds left of the activity when "kt" arrived, and the server time it ends.
    int secondsLeft = 0;
    int endTime = 0;

private:
    ReturnZhaoCaiMaoData() = default;
};
