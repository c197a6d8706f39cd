// The top-up road from the home screen's top-up button: a pack tapped, its order made by
// the embedded order service, handed to the channel through the bridge ("PlatformBuyGood"),
// then the credit: as the channel's confirmation would make it, the embedded game server
// pushes "rs", and the screen shows the second top-up's labels.
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "host/JavaSide.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

// The credit push: the player's base record as the server keeps it after the top-up.
kt::services::Bytes creditPush(int goldAfter) {
    // 30: the money topped up so far, which makes the player VIP 1 (10 in the VIP table).
    return recordPush({{6, 1}, {7, 30}, {11, goldAfter}, {54, ReturnBaseData::instance()->getRechargeTimes() + 1}});
}

void walkTopUp(Walker& w) {
    ScreenUI* hub = ScreenUI::instance();
    backToVillage(w);
    w.until("the home screen", [hub] { return idle() && hub->getScreenStack()->count() == 0; });
    VillageMenu* menu = VillageMenu::shared();
    TMButton* button = menu->getButton("shouchongButt.png");
    if (!button) button = menu->getButton("chongzhiButt.png");
    if (!button) w.fail(kExitStepMissed, "the home screen's top-up button");
    w.tap(button);
    KTRechargeLayer* screen = nullptr;
    w.until("the top-up screen", [&screen] { return (screen = KTRechargeLayer::existing()) && screen->isRunning(); });
    w.say("the top-up screen shows the first top-up's labels: " + screen->packLabels[0]->getPictureName());

    host::JavaSide* java = host::JavaSide::shared();
    const size_t before = java->callsOf("PlatformBuyGood").size();
    w.tap(screen->sceneRoot->getChildByTag(2));
    w.until("the overlay", [] { return KTRechargeLoadingLayer::existing() != nullptr; });
    w.say("pack 3 tapped: " + KTRechargeLoadingLayer::existing()->statusLabel->getString());
    w.until("the channel's purchase", [java, before] {
        return java->callsOf("PlatformBuyGood").size() > before && !KTRechargeLoadingLayer::existing();
    });
    const std::string fields = java->callsOf("PlatformBuyGood").back().argument;
    w.say("the order service made the order; the channel got " + fields.substr(0, fields.find("###http")));

    if (!w.services()) w.fail(kExitStepMissed, "the credit comes from the embedded game server");
    // The server credits what the channel confirmed: its gold is the truth.
    const int gold = w.world().player.gold + 680;
    w.services()->pushGrant("rs", creditPush(gold), [gold](kt::services::World& world) { world.player.gold = gold; });
    w.until("the credit", [gold] { return idle() && ReturnBaseData::instance()->getGold() == gold; });
    // The credit refreshes the monthly ladder.
    w.until("the ladder's answer", [&w] { return idle() && w.quiet(); });
    expectLadderAsBuilt(w);
    expectInvitationsAsBuilt(w);
    w.say("\"rs\" credited: gold " + std::to_string(gold) + ", the labels now " +
          screen->packLabels[0]->getPictureName());

    backToVillage(w);
    w.until("the main game again", [] { return !KTRechargeLayer::existing(); });
    w.say("back on the home screen");
}

}  // namespace

void addTopUpWalk(WalkTable& table) { table.add("topup", walkTopUp); }

}  // namespace kt::walks
