// The world boss: joined from the launcher's activity menu ("ai"), the waiting screen
// counts down to the window's opening and asks again, the fight screen opens, the attack
// ("cb") plays its fight while the silent "ak" poll goes on, the result the server pushes
// ("ce") opens its popup after the fight, a tap beside it closes it (and asks "ai" once
// more), and the hub's return takes the screen off (the controller lets it go).
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "framework/TMButton.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

template <class T>
bool shownOn(const T* layer) {
    return layer && layer->getParent();
}

bool battlePlaying() { return shownOn(KeltoWarsProcessLayer::existing()); }

void walkWorldBoss(Walker& w) {
    KTBossController* boss = KTBossController::shared();
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    TMButton* join = menu->getButton("zjm_weishoulaixi.png");
    if (!join) w.fail(kExitStepMissed, "the world boss button");
    w.tap(join);
    w.say("the launcher's boss button joins the world boss (\"ai\")");
    w.until("the waiting screen", [&] { return shownOn(boss->exchangeLayer()); });
    w.say("the window is not open yet: the waiting screen counts down");
    w.until("the fight screen", [&] { return shownOn(boss->activeLayer()); });
    w.say("the countdown ran out, \"ai\" again: the fight screen opens, boss HP " +
          KTBossLayer::hpText(boss->model()->bossHp));

    // Held, so the new fight screen cannot be made at the freed one's address and look old.
    engine::RefPtr<KTBossLayerActive> fight(boss->activeLayer());
    w.tap(fight->fightButton);
    w.until("the boss fight", battlePlaying);
    w.say("the attack (\"cb\") plays its fight");
    const int before = boss->model()->bossHp;
    w.until(
        "the fight to end", [] { return !battlePlaying(); }, 120);
    w.until(
        "an \"ak\" answer", [&] { return boss->model()->bossHp != before; }, 10);
    w.say("the poll (\"ak\") went on: HP " + KTBossLayer::hpText(boss->model()->bossHp));
    w.until("the result popup", [&] { return shownOn(boss->popup()); });
    w.say("the pushed result (\"ce\") opens its popup after the fight: killed by " +
          boss->model()->getLastBeatPlayerName());
    w.tapAt(engine::Vec2(4, 4));
    w.until("the popup to close and \"ai\" to bring a new fight screen", [&] {
        return !shownOn(boss->popup()) && shownOn(boss->activeLayer()) && boss->activeLayer() != fight.get();
    });
    w.say("a tap beside closes it; \"ai\" brings the fight screen back");
    ScreenUI::existing()->closeScreenChildrens();
    w.until("the fight screen to go", [&] { return boss->activeLayer() == nullptr; });
    w.say("back in the main game, the boss screen let go");
}

}  // namespace

void addWorldBossWalk(WalkTable& table) {
    table.addOnce("worldboss", walkWorldBoss, "the waiting screen comes only before the first join");
}

}  // namespace kt::walks
