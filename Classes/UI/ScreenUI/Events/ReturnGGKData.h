// The scratch card drawn by the last "eg": its prize, the amount won and the gold once it is
// settled. Made on first use (by the reply), kept for the run.
#pragma once

#include <array>
#include <random>
#include <vector>

class TMInputStream;

class ReturnGGKData {
public:
    static ReturnGGKData* shared();
    virtual ~ReturnGGKData() = default;
    virtual bool init() { return true; }
    void clearForLogin() {
        prizeId = prizeAmount = goldAfter = 0;
        waitingForCard = false;
    }

    // "eg" status 0: today's cards into the player record, then the card. A reply cut short
    // changes nothing and gives false.
    bool returnGGKData(TMInputStream* stream);

    // The nine cells' icons: with a prize icon exactly three cells show it, and no other icon
    // shows more than twice. A table with too few icons leaves cells empty (0) instead of
    // drawing for ever.
    static std::array<int, 9> fillCells(const std::vector<int>& icons, int prizeIcon, std::mt19937& random);
    // The card table's icons in key order, each once.
    static std::vector<int> tableIcons();
    // The icon of the card table's entry for a prize id; 0 for none.
    static int iconOfPrize(int prizeId);

    int prizeId = 0;
    int prizeAmount = 0;
    int goldAfter = 0;
    // An "eg" is out; a refusal clears it, so the popup can ask again.
    bool waitingForCard = false;

private:
    ReturnGGKData() = default;
};
