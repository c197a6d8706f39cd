// The monthly top-up ladder from the home screen's activity menu: the ladder ("rn") opens
// the popup, whose days, counts and states are the server's; a reached day is claimed ("ro"),
// its gold credited and named by the toast, and the popup closes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/MonthRachargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/Answers.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The ladder's days as the last "rn" the server built them: the thing each cell shows (the
// last of silver, gold, card, item and gem there) and its count, the days claimed, the days
// reached.
struct Ladder {
    std::vector<std::pair<int32_t, int32_t>> cells;
    std::vector<int32_t> claimed;
    int32_t reached = 0;
};
Ladder builtLadder(Walker& w) {
    Built rn = w.built("rn");
    Ladder out;
    const int32_t days = rn.i32();
    for (int32_t d = 0; d < days && rn.ok(); ++d) {
        rn.skip(1);
        std::pair<int32_t, int32_t> cell{0, 0};
        const int32_t silver = rn.i32();
        const int32_t gold = rn.i32();
        if (silver != 0) cell = {ReturnMonthRachargeData::kSilverId, silver};
        if (gold != 0) cell = {ReturnMonthRachargeData::kGoldId, gold};
        for (int kind = 0; kind < 3; ++kind) {
            const int32_t n = rn.i32();
            for (int32_t i = 0; i < n && rn.ok(); ++i) {
                rn.skip(1);
                const int32_t id = rn.i32();
                const int32_t count = rn.i32();
                if (id != 0) cell = {id, count};
            }
        }
        out.cells.push_back(cell);
    }
    out.claimed.resize(static_cast<size_t>(std::max(0, rn.i32())));
    for (int32_t& d : out.claimed) d = rn.i32();
    out.reached = rn.i32();
    return out;
}

// The count label over a cell ("x<n>", shown for more than one), else empty.
std::string countOver(MonthRachargeLayer* ladder, int cell) {
    const engine::Vec2 at = ladder->cellButtons[static_cast<size_t>(cell)]->getPosition() + engine::Vec2(0, 8);
    for (engine::Node* c : ladder->panel->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(c);
        if (label && label->getPosition().distance(at) < 0.5f) return label->getString();
    }
    return std::string();
}

// Whether a thing's picture sits on a cell (a day with nothing shows the bare frame).
bool pictureOn(MonthRachargeLayer* ladder, int cell) {
    const engine::Vec2 at = ladder->cellButtons[static_cast<size_t>(cell)]->getPosition();
    for (engine::Node* c : ladder->panel->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(c);
        if (sprite && sprite->isFromFrame() && sprite->getPosition().distance(at) < 0.5f) return true;
    }
    return false;
}

void expectLadder(Walker& w, MonthRachargeLayer* ladder) {
    const Ladder built = builtLadder(w);
    w.expectShows(ladder->reachedLabel, "the days reached", std::to_string(built.reached));
    // The popup's cells are fixed; a cell past the days the answer lists stays bare.
    for (size_t i = 0; i < ladder->cellButtons.size(); ++i) {
        const std::pair<int32_t, int32_t> cell = i < built.cells.size() ? built.cells[i] : std::pair{0, 0};
        const int32_t count = cell.second;
        w.expect("day " + std::to_string(i + 1) + "'s count", countOver(ladder, static_cast<int>(i)),
                 count > 1 ? "x" + std::to_string(count) : std::string());
        w.expect("day " + std::to_string(i + 1) + " shows a thing", pictureOn(ladder, static_cast<int>(i)),
                 cell.first != 0);
        const bool claimed =
            std::find(built.claimed.begin(), built.claimed.end(), static_cast<int32_t>(i + 1)) != built.claimed.end();
        const int state = claimed                                   ? MonthRachargeLayer::kClaimed
                          : static_cast<int32_t>(i) < built.reached ? MonthRachargeLayer::kClaimable
                                                                    : MonthRachargeLayer::kUnreached;
        w.expect("day " + std::to_string(i + 1) + "'s state", ladder->cellStates[i], state);
    }
}

MonthRachargeLayer* popup() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub || hub->getPopupStack()->count() == 0) return nullptr;
    return dynamic_cast<MonthRachargeLayer*>(hub->getPopupStack()->lastObject());
}

void walkLadder(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    w.tap(menu->getButton("monthchongzhiButt.png"));
    MonthRachargeLayer* ladder = nullptr;
    w.until("the monthly ladder", [&ladder] { return idle() && (ladder = popup()) != nullptr; });
    int open = 0;
    for (int s : ladder->cellStates) open += s == MonthRachargeLayer::kClaimable;
    w.say("\"rn\" opens the ladder: " + std::to_string(open) + " day(s) to claim");
    expectLadder(w, ladder);
    w.tap(ladder->cellButtons[0]);
    w.until("day 1 claimed", [ladder] { return idle() && ladder->cellStates[0] == MonthRachargeLayer::kClaimed; });
    w.say("\"ro\" claims day 1; its reward bundle sets gold to " +
          std::to_string(ReturnBaseData::instance()->getGold()));
    w.expect("the gold after the claim", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    // The claim's bundle as the server built it: the day, silver gained and total, gold gained.
    Built ro = w.built("ro");
    ro.skip(3);
    const int32_t gained = ro.i32();
    std::string toast;
    w.until("the gold toast", [&] {
        const std::vector<std::string> shown = toasts(w);
        toast = shown.empty() ? std::string() : shown.back();
        return !toast.empty();
    });
    w.expectIn("the gold gained the toast names", toast, std::to_string(gained));
    w.say("the toast: " + toast);
    closePopups(w);
    w.until("the ladder closed", [] { return popup() == nullptr; });
    w.say("back on the home screen");
}

}  // namespace

void addLadderWalk(WalkTable& table) { table.add("ladder", walkLadder); }

}  // namespace kt::walks
