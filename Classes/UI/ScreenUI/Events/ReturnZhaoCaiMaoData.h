// The lucky-cat model: plays, winnings and the activity's time left. Made on first use by
// instance(), kept for the run.
#pragma once

class ReturnZhaoCaiMaoData {
public:
    static ReturnZhaoCaiMaoData* instance();

    // The lucky-cat table's rows minus this are the plays left.
    int timesPlayed = 0;
    int wonAmount = 0;
    int gold = 0;
    // The six values that fill the markers of the introduction text.
    int introValues[6] = {};
    // Seconds left of the activity, counted down by the screen.
    int secondsLeft = 0;

private:
    ReturnZhaoCaiMaoData() = default;
};
