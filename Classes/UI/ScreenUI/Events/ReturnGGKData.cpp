/*
 * Keeps the last card's prize and lays out the nine cells that show it. The icons come from the
 * prize table, without repeats, and fillCells places the prize icon three times while holding
 * every other listed icon to two, so a matching triple points to the prize alone. A final shuffle
 * hides the order in which the cells were filled.
 */
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"

#include <algorithm>
#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireScan.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

ReturnGGKData* ReturnGGKData::shared() {
    static ReturnGGKData* model = [] {
        auto* m = new ReturnGGKData();
        m->init();
        return m;
    }();
    return model;
}

bool ReturnGGKData::returnGGKData(TMInputStream* s) {
    // Checked before the first read, so a cut reply also leaves waitingForCard as it was.
    if (!KTWireScan(s).ints(4).ok()) return false;
    ReturnBaseData::instance()->setGGKTodayTimes(s->readInt());
    prizeId = s->readInt();
    prizeAmount = s->readInt();
    goldAfter = s->readInt();
    waitingForCard = false;
    return true;
}

std::vector<int> ReturnGGKData::tableIcons() {
    std::vector<int> icons;
    const Json::Value& table = KTStatic::shared()->getGGKJson();
    // getMemberNames accepts only an object or null, so any other kind of value has to leave here.
    if (!table.isObject()) return icons;
    std::vector<std::string> keys = table.getMemberNames();
    // Key order is the prize ids' numeric order.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        // Compared as numbers, since as text "10" would sort before "9".
        return kt::json::textToInt(Json::Value(a)) < kt::json::textToInt(Json::Value(b));
    });
    for (const std::string& k : keys) {
        const int icon = kt::json::textToInt(kt::json::member(kt::json::member(table, k), "icon"));
        if (icon != 0 && std::find(icons.begin(), icons.end(), icon) == icons.end()) icons.push_back(icon);
    }
    return icons;
}

int ReturnGGKData::iconOfPrize(int prizeId) {
    return kt::json::textToInt(kt::json::member(kt::json::member(KTStatic::shared()->getGGKJson(), prizeId), "icon"));
}

std::array<int, 9> ReturnGGKData::fillCells(const std::vector<int>& icons, int prizeIcon, std::mt19937& random) {
    std::array<int, 9> cells{};
    const int n = static_cast<int>(icons.size());
    // Cells taken per icon position. A position is open while its value is 0 or 1, so it fills two
    // cells at most, and the 3 given to the prize closes it.
    std::vector<int> used(n, 0);
    int first = 0;
    if (prizeIcon != 0) {
        const auto at = std::find(icons.begin(), icons.end(), prizeIcon);
        // The prize icon is used up either way; one missing from the list blocks no other.
        if (at != icons.end()) used[at - icons.begin()] = 3;
        cells[0] = cells[1] = cells[2] = prizeIcon;
        first = 3;
    }
    for (int c = first; c < 9; ++c) {
        // Also keeps the range 0 to n - 1 below valid.
        if (n == 0) break;
        int pick = -1;
        // A bounded number of random draws, then the first position still free.
        for (int tries = 0; tries < 32 && pick < 0; ++tries) {
            const int p = std::uniform_int_distribution<int>(0, n - 1)(random);
            if (used[p] <= 1) pick = p;
        }
        for (int p = 0; p < n && pick < 0; ++p)
            if (used[p] <= 1) pick = p;
        // With every icon used up the cell keeps 0. Without a prize, nine cells need five icons,
        // as four fill only eight.
        if (pick < 0) continue;
        ++used[pick];
        cells[c] = icons[pick];
    }
    // The prize starts in cells 0 to 2, so it has to be scattered; swapping moves icons without
    // changing how often each appears.
    for (int k = 0; k < 100; ++k) {
        const int a = std::uniform_int_distribution<int>(0, 8)(random);
        const int b = std::uniform_int_distribution<int>(0, 8)(random);
        if (a != b) std::swap(cells[a], cells[b]);
    }
    return cells;
}
