// The world boss: joined from the launcher's activity menu ("ai"); the waiting and exchange
// screen counts down to the window's opening, and credit buys the first offer ("am") after
// its question; the fight screen opens when the countdown runs out ("ai" again); a silver
// inspire ("aw") raises the attack; the attack ("cb") plays its fight and the revive
// button counts the wait down; the paid revive ("aj") after its question starts the next
// attack at once; the poll ("ak") goes on and the result the server pushes ("ce") opens
// its popup after the fight; a tap beside it closes it (and asks "ai" once more); the
// village tab takes the screen off (the controller lets it go).
// Every price, credit, bonus and count is checked against the embedded server's table.
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/answers/WorldBossTable.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

namespace table = kt::services::worldboss;

template <class T>
bool shownOn(const T* layer) {
    return layer && layer->getParent();
}

bool battlePlaying() { return shownOn(KeltoWarsProcessLayer::existing()); }

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
const Json::Value& bossConfig() { return KTStatic::shared()->getConfigJson("worldBoss"); }
const Json::Value& boss(Walker& w) { return w.world().features["worldboss"]; }
int silver() { return ReturnBaseData::instance()->getSilver(); }
int gold() { return ReturnBaseData::instance()->getGold(); }

// The server time a countdown of the boss screens counts to, as the screens show it.
std::string clockTo(int serverTime) {
    const int s = ReturnBaseData::instance()->getCountDownSeconds(serverTime);
    return TMStringFromSecondsClockStyle(static_cast<unsigned>(s < 0 ? 0 : s));
}

// The leaderboard of an answer as built, from its count on, against what the client took and,
// with `board` (the fight screen's leaderboard), what its rows show: each name and damage, the
// killing blow's line kept as its name before the separator.
void expectBoardAsBuilt(Walker& w, Built& b, const KTBossModel* m, engine::Node* board, const std::string& what) {
    const int fields = b.i32();
    std::vector<std::pair<std::string, int>> rows;
    std::string killer;
    for (int i = 0; i < fields / 2 && b.ok(); ++i) {
        std::string name = b.str();
        const int damage = b.i32();
        if (damage == KTBossModel::kKillerDamage) {
            killer = name.substr(0, name.find(KTBossModel::kKillerSeparator));
        } else {
            rows.emplace_back(std::move(name), damage);
        }
    }
    w.expect(what + " killing blow", m->getLastBeatPlayerName(), killer);
    const auto& taken = m->getLeaderBoardItems();
    w.expect(what + " leaderboard rows", static_cast<int64_t>(taken.size()), static_cast<int64_t>(rows.size()));
    for (size_t i = 0; i < rows.size() && i < taken.size(); ++i) {
        w.expect(what + " leaderboard name " + std::to_string(i + 1), taken[i].name, rows[i].first);
        w.expect(what + " leaderboard damage " + std::to_string(i + 1), taken[i].damage, rows[i].second);
    }
    if (!board) return;
    const auto& shown = board->getChildren();
    w.expect(what + " leaderboard labels", static_cast<int64_t>(shown.size()), static_cast<int64_t>(rows.size() * 2));
    for (size_t i = 0; i < rows.size() && 2 * i + 1 < shown.size(); ++i) {
        w.expect(what + " leaderboard row " + std::to_string(i + 1), Walker::textOf(shown[2 * i]),
                 std::to_string(i + 1) + "." + rows[i].first);
        w.expect(what + " leaderboard row " + std::to_string(i + 1) + "'s damage", Walker::textOf(shown[2 * i + 1]),
                 KTBossLayer::hpText(rows[i].second));
    }
}

// The boss's HP and the leaderboard the last poll ("ak") gave against the answer as built.
void expectPollTaken(Walker& w, KTBossController* controller, const std::string& what) {
    Built poll = w.built("ak");
    if (poll.status() != 0) return;
    const KTBossModel* m = controller->model();
    w.expect(what + ": the boss HP", m->bossHp, poll.i32());
    KTBossLayerActive* f = controller->activeLayer();
    expectBoardAsBuilt(w, poll, m, f && f->leaderList ? f->leaderList->getContainer() : nullptr, what + ":");
}

// Waits for the next poll the client reads, then checks what it took.
void expectPollAsBuilt(Walker& w, KTBossController* controller, uint64_t before, const std::string& what) {
    w.untilRead(what, "ak", before, 10);
    expectPollTaken(w, controller, what);
}

// Frames until the fight ends; each poll read meanwhile is checked as it comes, before the
// next one takes its place.
void fightToItsEnd(Walker& w, KTBossController* controller, const std::string& what) {
    while (battlePlaying()) {
        const uint64_t polls = w.repliesRead("ak");
        w.until(
            "a poll or the end of " + what, [&] { return w.repliesRead("ak") > polls || !battlePlaying(); }, 120);
        if (w.repliesRead("ak") > polls) expectPollTaken(w, controller, "a poll during " + what);
    }
}

// What the client took from the last "ai": the window, the boss and the leaderboard, against
// the answer as the server built it. `board`: the fight screen's leaderboard, whose rows show
// each name and damage.
void expectJoinAsBuilt(Walker& w, KTBossController* controller, engine::Node* board) {
    Built ai = w.built("ai");
    const KTBossModel* m = controller->model();
    const std::pair<const char*, int> held[] = {
        {"credit", m->credit},      {"boss", m->bossHeroId},
        {"boss kind", m->bossType}, {"credit bonus", m->creditBonusLevel},
        {"opening", m->startTime},  {"close", m->endTime},
        {"boss HP", m->bossHp},     {"damage", m->myDamage},
    };
    for (const auto& [what, value] : held) w.expect(std::string("the boss window's ") + what, value, ai.i32());
    // The client keeps the death time as the revive time after it.
    w.expect("the boss window's death time", static_cast<int64_t>(m->reviveTime) - m->diedTime, ai.i32());
    w.expect("the boss window's attack bonus", m->buffPercent, ai.i32());
    w.expect("the boss window's inspires", m->buffTimes, ai.i32());
    expectBoardAsBuilt(w, ai, m, board, "the boss window's");
    // The last activity's result, which the waiting screen's hero board button opens.
    w.expect("the boss window's last result", m->result, ai.i32());
}

void exchangeFirstOffer(Walker& w, KTBossController* controller) {
    KTBossLayerExchange* screen = controller->exchangeLayer();
    const table::Offer& offer = table::kOffers[0];
    w.expectShows(screen->creditLabel, "the credit on the waiting screen", std::to_string(boss(w)["credit"].asInt()));
    if (screen->cells.empty()) w.fail(kExitStepMissed, "the exchange offer");
    KTBossExchangeItem* cell = screen->cells[0].get();
    w.expect("the first offer", cell->getItemIndex(), offer.index);
    w.expectShows(Walker::byName(cell, "price"), "the first offer's price", TMSafeFormat(tip(51409), {offer.cost}));
    w.expectShows(Walker::byName(cell, "count"), "the first offer's count", std::to_string(offer.count));
    w.say("the waiting screen: credit " + Walker::textOf(screen->creditLabel) + "; " + cell->getItemName() + " x" +
          std::to_string(offer.count) + " for " + Walker::textOf(Walker::byName(cell, "price")));

    const int before = boss(w)["credit"].asInt();
    const bool heldBefore = ReturnBaseData::instance()->isItemExistsInBag(offer.index);
    const std::string itemName = cell->getItemName();
    w.tap(cell->exchangeButton);
    MyAlertView* ask = waitQuestion(w, "title");
    w.expect("the exchange's question", ask->getMessages().front(),
             TMStringFromFormat(tip(50375), {std::to_string(offer.cost), itemName}));
    w.say("the question: " + ask->getMessages().front());
    w.tap(ask->getConfirmButton());
    w.until("the exchange (\"am\")",
            [&] { return idle() && boss(w)["credit"].asInt() != before && controller->model()->credit != before; });
    collectRewards(w);
    // Found again: a reply (an "ai" written twice) may have put a new screen in its place.
    screen = controller->exchangeLayer();
    if (!screen || screen->cells.empty()) w.fail(kExitStepMissed, "the waiting screen after the exchange");
    cell = screen->cells[0].get();
    // The server took what the offer said.
    w.expect("the credit the exchange took", before - boss(w)["credit"].asInt(), offer.cost);
    w.expectShows(screen->creditLabel, "the credit after the exchange", std::to_string(boss(w)["credit"].asInt()));
    const int owned = boss(w)["bag"][std::to_string(offer.index)].asInt();
    w.expect("the exchanged things in the bag", ReturnBaseData::instance()->getItemCount(offer.index), owned);
    if (!heldBefore) {
        // A new bag entry under the id the answer gave it.
        Built am = w.built("am");
        am.skip(4);
        w.expect("the exchanged thing's id",
                 ReturnBaseData::instance()->getCardData(4, "props_index", offer.index, "props_id"), am.i32());
    }
    w.say("\"am\" answered: credit " + std::to_string(before) + " -> " + Walker::textOf(screen->creditLabel) + ", " +
          std::to_string(owned) + " " + cell->getItemName() + "(s) in the bag");
}

// The fight screen now on the stage: each "ai" answer (one written twice too) puts a new one
// in its place, so it is found again at each use.
KTBossLayerActive* fightOn(Walker& w, KTBossController* controller) {
    KTBossLayerActive* fight = controller->activeLayer();
    if (!shownOn(fight)) w.fail(kExitStepMissed, "the fight screen");
    return fight;
}

void inspireWithSilver(Walker& w, KTBossController* controller) {
    const int before = silver();
    const int held = w.world().player.silver;
    w.tap(w.need("the silver inspire", [controller] {
        KTBossLayerActive* f = controller->activeLayer();
        return f ? Walker::byName(f, "inspireSilver") : nullptr;
    }));
    w.until("the inspire (\"aw\")", [&] { return idle() && boss(w)["inspires"].asInt() == 1; });
    const int price = held - w.world().player.silver;
    w.expect("the silver the inspire took", before - silver(), price);
    w.expect("the silver shown after the inspire", silver(), w.world().player.silver);
    w.expectShows(fightOn(w, controller)->buffLabel, "the attack bonus",
                  TMSafeFormat(tip(51304), {boss(w)["buff"].asInt()}));
    w.expectShows(fightOn(w, controller)->buffTimesLabel, "the inspires left",
                  TMSafeFormat(tip(51305), {table::kMostInspires - boss(w)["inspires"].asInt()}));
    w.say("a silver inspire (\"aw\") for " + std::to_string(price) + ": " +
          Walker::textOf(fightOn(w, controller)->buffLabel) + ", " +
          Walker::textOf(fightOn(w, controller)->buffTimesLabel) + ", silver " + std::to_string(before) + " -> " +
          std::to_string(silver()));
}

// After a fight the revive button counts down to the end of the wait from the death the
// server keeps.
void expectReviveWait(Walker& w, KTBossController* controller, const std::string& what) {
    w.until("the revive button", [controller] {
        KTBossLayerActive* f = controller->activeLayer();
        return f && f->reviveButton->isVisible() && f->reviveCountLabel;
    });
    const int revive = boss(w)["died"].asInt() + bossConfig()["diedTime"].asInt() / 1000;
    w.expectSoon(
        what,
        [controller] {
            KTBossLayerActive* f = controller->activeLayer();
            return f ? Walker::textOf(f->reviveCountLabel) : std::string();
        },
        [revive] {
            const int s = ReturnBaseData::instance()->getCountDownSeconds(revive);
            return TMFormat("(in %lu seconds)", static_cast<unsigned long>(s));
        });
}

void attackAndRevive(Walker& w, KTBossController* controller) {
    const uint64_t attacks = w.repliesRead("cb");
    w.tap(fightOn(w, controller)->fightButton);
    expectAnsweredFightAsBuilt(w, "cb", attacks, 0, "the boss fight");
    w.until("the boss fight", battlePlaying);
    w.say("the attack (\"cb\") plays its fight");
    const uint64_t polls = w.repliesRead("ak");
    fightToItsEnd(w, controller, "the fight");
    expectPollAsBuilt(w, controller, polls, "the poll after the fight");
    expectReviveWait(w, controller, "the revive wait");
    w.expectShows(fightOn(w, controller)->damageLabel, "my damage", KTBossLayer::hpText(boss(w)["damage"].asInt()));
    w.say("after the fight the revive button waits " + Walker::textOf(fightOn(w, controller)->reviveCountLabel) +
          "; my damage " + Walker::textOf(fightOn(w, controller)->damageLabel));

    const int before = gold();
    const int held = w.world().player.gold;
    w.tap(fightOn(w, controller)->reviveButton);
    MyAlertView* ask = waitQuestion(w, "");
    w.expect("the revive's question", ask->getMessages().front(), tip(50385));
    const std::string asked = labelledCaption(ask);
    w.say("the question: " + ask->getMessages().front() + " (" + asked + " gold)");
    const uint64_t paidAttacks = w.repliesRead("cb");
    w.tap(ask->getLabelledButton());
    expectAnsweredFightAsBuilt(w, "cb", paidAttacks, 0, "the second boss fight");
    w.expect("the screen the second boss fight opens", battlePlaying() ? "the battle player" : "none",
             w.built("cb").status() == 0 ? "the battle player" : "none");
    w.until("the paid revive's attack", [&] { return idle() && battlePlaying(); });
    // The price asked is the gold the server took.
    w.expect("the revive's price", asked, std::to_string(held - w.world().player.gold));
    w.expect("the gold the revive took", before - gold(), held - w.world().player.gold);
    w.say("\"aj\" answered: gold " + std::to_string(before) + " -> " + std::to_string(gold()) +
          "; the next attack plays at once");
    const uint64_t polls2 = w.repliesRead("ak");
    fightToItsEnd(w, controller, "the second fight");
    expectPollAsBuilt(w, controller, polls2, "the poll after the second fight");
    expectReviveWait(w, controller, "the revive wait after the second fight");
    w.expectShows(fightOn(w, controller)->damageLabel, "my damage after the second fight",
                  KTBossLayer::hpText(boss(w)["damage"].asInt()));
}

void walkWorldBoss(Walker& w) {
    KTBossController* controller = KTBossController::shared();
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    TMButton* join = menu->getButton("zjm_weishoulaixi.png");
    if (!join) w.fail(kExitStepMissed, "the world boss button");
    w.tap(join);
    w.say("the launcher's boss button joins the world boss (\"ai\")");
    w.until("the waiting screen", [&] { return shownOn(controller->exchangeLayer()); });
    const int start = controller->model()->startTime;
    // Found at each frame: a reply may put a new screen in its place.
    auto countdown = [controller] {
        KTBossLayerExchange* waiting = controller->exchangeLayer();
        return waiting ? Walker::textOf(waiting->countdownLabel) : std::string();
    };
    w.expectSoon("the waiting countdown", countdown, [start] { return clockTo(start); });
    w.say("the window is not open yet: the waiting screen counts down " + countdown());
    expectJoinAsBuilt(w, controller, nullptr);
    exchangeFirstOffer(w, controller);

    // The window opens when the client's clock reaches it: a reply held or a reconnect may
    // have left that clock behind the server's, so the wait is the countdown's and more.
    const int untilOpen = ReturnBaseData::instance()->getCountDownSeconds(start);
    w.until(
        "the fight screen", [&] { return shownOn(controller->activeLayer()); }, 20 + (untilOpen > 0 ? untilOpen : 0));
    auto fight = [&w, controller] { return fightOn(w, controller); };
    w.expectShows(fight()->hpLabel, "the boss's HP", KTBossLayer::hpText(boss(w)["hp"].asInt()));
    w.expectShows(fight()->buffLabel, "the attack bonus", TMSafeFormat(tip(51304), {boss(w)["buff"].asInt()}));
    expectJoinAsBuilt(w, controller, fight()->leaderList->getContainer());
    w.say("the countdown ran out, \"ai\" again: the fight screen opens, boss HP " + Walker::textOf(fight()->hpLabel));
    inspireWithSilver(w, controller);
    attackAndRevive(w, controller);

    const std::string hpBefore = Walker::textOf(fight()->hpLabel);
    expectPollAsBuilt(w, controller, w.repliesRead("ak"), "the next poll");
    w.until(
        "an \"ak\" answer",
        [&] { return shownOn(controller->activeLayer()) && Walker::textOf(fight()->hpLabel) != hpBefore; }, 10);
    w.expectShows(fight()->hpLabel, "the boss's HP after the poll", KTBossLayer::hpText(boss(w)["hp"].asInt()));
    w.say("the poll (\"ak\") went on: HP " + Walker::textOf(fight()->hpLabel));
    w.until("the result popup", [&] { return shownOn(controller->popup()); });
    engine::Node* killer = w.need("the killer's line", [&] { return Walker::byName(controller->popup(), "killer"); });
    w.expectIn("the killing blow", Walker::textOf(killer), table::kKiller);
    w.say("the pushed result (\"ce\") opens its popup after the fight: killed by " +
          controller->model()->getLastBeatPlayerName());
    // Held, so the new fight screen cannot be made at the freed one's address and look old.
    const engine::RefPtr<KTBossLayerActive> shownBefore(controller->activeLayer());
    w.tapAt(engine::Vec2(4, 4));
    w.until("the popup to close and \"ai\" to bring a new fight screen", [&] {
        return !shownOn(controller->popup()) && shownOn(controller->activeLayer()) &&
               controller->activeLayer() != shownBefore.get();
    });
    w.expectShows(fight()->hpLabel, "the boss's HP again", KTBossLayer::hpText(boss(w)["hp"].asInt()));
    w.expectShows(fight()->buffLabel, "the attack bonus again", TMSafeFormat(tip(51304), {boss(w)["buff"].asInt()}));
    expectJoinAsBuilt(w, controller, fight()->leaderList->getContainer());
    w.say("a tap beside closes it; \"ai\" brings the fight screen back");
    backToVillage(w);
    w.until("the fight screen to go", [&] { return controller->activeLayer() == nullptr; });
    w.say("back in the main game, the boss screen let go");
}

}  // namespace

void addWorldBossWalk(WalkTable& table) {
    table.addOnce("worldboss", walkWorldBoss, "the waiting screen comes only before the first join");
}

}  // namespace kt::walks
