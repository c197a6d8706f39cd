// The monthly top-up ladder from the home screen's activity menu: the ladder ("rn") opens
// the popup, a reached day is claimed ("ro") and its gold credited, and the popup closes.
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/MonthRachargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/services/Answers.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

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
    w.tap(ladder->cellButtons[0]);
    w.until("day 1 claimed", [ladder] { return idle() && ladder->cellStates[0] == MonthRachargeLayer::kClaimed; });
    w.say("\"ro\" claims day 1; its reward bundle sets gold to " +
          std::to_string(ReturnBaseData::instance()->getGold()));
    w.expect("the gold after the claim", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    closePopups(w);
    w.until("the ladder closed", [] { return popup() == nullptr; });
    w.say("back on the home screen");
}

}  // namespace

void addLadderWalk(WalkTable& table) { table.add("ladder", walkLadder); }

}  // namespace kt::walks
