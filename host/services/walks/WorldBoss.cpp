// The world boss: joined as the notice board's link does ("ai"), the fight screen opens
// while the window is open, its silent "ak" poll brings the boss's new HP, and the hub's
// return takes the screen off (the controller lets it go).
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

void walkWorldBoss(Walker& w) {
    KTBossController* boss = KTBossController::shared();
    boss->joinActivity();
    w.say("join the world boss (\"ai\")");
    w.until("the fight screen", [&] { return boss->activeLayer() && boss->activeLayer()->getParent(); });
    w.say("the fight screen opens: boss HP " + KTBossLayer::hpText(boss->model()->bossHp));
    const int before = boss->model()->bossHp;
    w.until(
        "an \"ak\" answer", [&] { return boss->model()->bossHp != before; }, 10);
    w.say("the poll (\"ak\") brings HP " + KTBossLayer::hpText(boss->model()->bossHp));
    ScreenUI::existing()->closeScreenChildrens();
    w.until("the fight screen to go", [&] { return boss->activeLayer() == nullptr; });
    w.say("back in the main game, the boss screen let go");
}

}  // namespace

void addWorldBossWalk(WalkTable& table) { table.add("worldboss", walkWorldBoss); }

}  // namespace kt::walks
