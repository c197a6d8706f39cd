// The nuclear-war campaign, by the PvE hub's entry ("3a"; the story's first boss brought the
// player up to its level), which opens the campaign on 265: the battlefields;
// battlefield 1's first stage fights ("3b") to its result; with no fight left the stage
// offers one for gold and "3c" buys it; that fight is lost, and closing its result offers
// to buy it back ("3g"); the shop tab ("3f") lists the goods and one is
// bought ("3d"); back on the battlefields the comment bar opens the comments and sends
// one ("qs").
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/BarrageLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarDetailPopup.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/PictureSizes.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "host/services/Answers.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

MyAlertView* openAlert(const std::string& tag) {
    for (engine::Node* c : GameLayer::instance()->getChildren()) {
        auto* a = dynamic_cast<MyAlertView*>(c);
        if (a && !a->isClosed() && a->alertTag == tag) return a;
    }
    return nullptr;
}

KeltoWarsResultLayer* openResult() {
    KeltoWarsResultLayer* result = KeltoWarsResultLayer::existing();
    return result && result->getParent() ? result : nullptr;
}

std::string fightsLeft() { return std::to_string(ReturnNuclearWarData::shared()->attemptsLeft); }

// What the campaign took from the last answer of `code`, against the answer as built.
void expectCampaignAsBuilt(Walker& w, const std::string& code) {
    ReturnNuclearWarData* m = ReturnNuclearWarData::shared();
    Built b = w.built(code);
    const int gold = ReturnBaseData::instance()->getGold();
    auto check = [&](const char* what, int held) {
        w.expect(std::string("the campaign's ") + what + " (\"" + code + "\")", held, b.i32());
    };
    if (code == "3a") {
        check("stage", m->currentLevelId);
        check("fights left", m->attemptsLeft);
        check("score", m->score);
        check("privilege group", m->privilegeGroup);
        check("fights bought", m->attemptsBought);
    } else if (code == "3c") {
        check("gold", gold);
        check("fights left", m->attemptsLeft);
        check("fights bought", m->attemptsBought);
    } else if (code == "3g") {
        check("gold", gold);
        check("fights left", m->attemptsLeft);
    } else if (code == "3b") {
        check("score gained", m->lastScoreGained);
        check("score", m->score);
        check("fights left", m->attemptsLeft);
        check("stage", m->currentLevelId);
        w.expect("the stage fight's win (\"3b\")", ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : 0, b.i32());
        skipRecord(w, b);
        b.skip(2);
        check("silver", static_cast<int>(ReturnBaseData::instance()->getSilver()));
        b.skip(1);
        check("gold", gold);
    } else if (code == "3f") {
        check("score", m->score);
        expectRowsAsBuilt(w, "the score shop's goods", m->shopRows, b, 1, {{"index"}, {"cnt"}, {"price"}});
    } else if (code == "3d") {
        check("score", m->score);
        b.skip(2);
        check("silver", static_cast<int>(ReturnBaseData::instance()->getSilver()));
        b.skip(1);
        check("gold", gold);
    }
}

const Json::Value& bag() {
    return kt::json::member(std::as_const(*ReturnBaseData::instance()).getBaseDataJson(), "propsListJson");
}
// The count of a thing in a bag, as the bag's first row of it holds it (0 none).
int countIn(const Json::Value& things, int32_t index) {
    for (const Json::Value& entry : things)
        if (kt::json::has(entry, "props_index") && kt::json::intAt(entry, "props_index") == index)
            return kt::json::intAt(entry, "props_count");
    return 0;
}

// The things the last "3d" as built hands out, against the bag before it: a thing the bag
// held grows by the count (each listed one adds its own), a new one stands under the id the
// answer gave it.
void expectPurchaseInBag(Walker& w, const Json::Value& bagBefore) {
    Built b = w.built("3d");
    b.skip(6);                         // the score and the totals, checked above
    b.skip(std::max(0, b.i32()) * 4);  // cards: none sold
    const int32_t items = b.i32();
    std::map<int32_t, int> added;
    std::vector<std::pair<int32_t, int32_t>> fresh;  // id, index
    for (int32_t i = 0; i < items && b.ok(); ++i) {
        b.skip(1);
        const int32_t id = b.i32();
        const int32_t index = b.i32();
        const int32_t count = b.i32();
        if (b.i32() != 0) b.skip(std::max(0, b.i32()));
        if (countIn(bagBefore, index) > 0 || added.count(index)) {
            added[index] += count;
        } else {
            added[index] = 0;
            fresh.emplace_back(id, index);
        }
    }
    for (const auto& [index, count] : added)
        if (countIn(bagBefore, index) > 0)
            w.expect("the bag's thing " + std::to_string(index) + " after the purchase (\"3d\")", countIn(bag(), index),
                     countIn(bagBefore, index) + count);
    for (const auto& [id, index] : fresh)
        w.expect("the bought thing under id " + std::to_string(id) + " (\"3d\")",
                 kt::json::intAt(kt::json::member(bag(), id), "props_index"), index);
}

// The texts of the notices on the root layer, oldest first.
std::vector<std::string> notices(Walker& w) {
    std::vector<std::string> texts;
    for (engine::Node* c : w.root()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(c)) texts.push_back(n->getTextLabel()->getString());
        for (engine::Node* d : c->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(d)) texts.push_back(n->getTextLabel()->getString());
    }
    return texts;
}

// The notices a purchase opened against the silver and gold it gained as "3d" was built.
void expectGainNotices(Walker& w, const std::vector<std::string>& before) {
    Built b = w.built("3d");
    b.skip(2);  // the score, a spare int
    const int silverGained = b.i32();
    b.skip(1);  // the silver then
    const int goldGained = b.i32();
    std::vector<int> gains;
    for (int gained : {goldGained, silverGained})
        if (gained >= 1) gains.push_back(gained);
    const std::vector<std::string> now = notices(w);
    const int opened = static_cast<int>(now.size()) - static_cast<int>(before.size());
    w.expect("the purchase's gain notices (\"3d\")", opened, static_cast<int>(gains.size()));
    for (size_t i = 0; i < gains.size() && opened == static_cast<int>(gains.size()); ++i)
        w.expectIn("the purchase's gain notice", now[before.size() + i], std::to_string(gains[i]));
}

void walkNuclearWar(Walker& w) {
    backToVillage(w);
    // The run has no art: the banner and the separator the battlefields stand on get a
    // size, so the five buttons lie on the screen as they do on a device.
    engine::PictureSizes::shared()->set("vip_mubutai.png", engine::Size(420, 70));
    engine::PictureSizes::shared()->set("rjdz_fengexian.png", engine::Size(260, 330));
    // And the comment bar its field and buttons, so they lie side by side as on a device.
    engine::PictureSizes::shared()->set("danmu_di.png", engine::Size(300, 44));
    for (const char* button : {"danmu_tucao.png", "danmu_fayan.png", "danmu_kaiqi.png", "danmu_fasong.png"})
        engine::PictureSizes::shared()->set(button, engine::Size(40, 30));
    // And each battlefield's stage map the size its stage buttons are laid out on.
    for (int b = 1; b <= 5; ++b)
        engine::PictureSizes::shared()->set("nuclear_guanka_xian" + std::to_string(b) + ".png", engine::Size(280, 130));
    ReturnNuclearWarData* m = ReturnNuclearWarData::shared();
    NuclearWarChoiceWay* screen = nullptr;
    KTTaskChoiceWay* way = openPveHub(w);
    w.expect("the player's level against the nuclear war's entry level",
             w.world().player.level >= KTTaskChoiceWay::nuclearWarOpenLevel(), true);
    w.tap(way->nuclearWarButton);
    w.say("the task tab's PvE hub: its nuclear-war entry (level " +
          std::to_string(KTTaskChoiceWay::nuclearWarOpenLevel()) + ") sends \"3a\"");
    w.until("the campaign screen", [&] { return (screen = onTop<NuclearWarChoiceWay>()) != nullptr; });
    expectCampaignAsBuilt(w, "3a");
    int open = 0;
    for (TMButton* b : screen->battlefieldButtons) open += b && b->isTouchEnabled();
    w.say("\"3a\" opens the campaign: " + std::to_string(open) + " of 5 battlefields open, " + fightsLeft() +
          " fight(s) left, score " + std::to_string(m->score));
    readRules(w, screen, "the nuclear war", NuclearWarDetailPopup::kRuleCount);

    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    w.tap(screen->battlefieldButtons[0]);
    NuclearWarLevel* map = nullptr;
    w.until("the stage map", [&] { return (map = onTop<NuclearWarLevel>()) != nullptr; });
    w.frames(2);
    w.say("battlefield 1's map: " + Walker::textOf(Walker::byName(map, "fightsLeft")));
    const Json::Value bagBeforeFight = bag();
    w.tap(map->stageButtons[0]);
    expectPlayedFightAsBuilt(w, "3b", 5, "the stage fight");
    w.until(
        "the result screen", [] { return openResult() != nullptr; }, 120);
    expectCampaignAsBuilt(w, "3b");
    w.say("\"3b\" plays stage 1 in mode 400 to its result: score " + std::to_string(m->score) + " (+" +
          std::to_string(m->lastScoreGained) + "), silver +" + std::to_string(m->lastSilverGained));
    KeltoWarsResultLayer* result = openResult();
    engine::Node* box = result->resultPanel->getChildByTag(1);
    if (!box) w.fail(kExitStepMissed, "the drop boxes");
    w.tap(box);
    w.until("the drop", [result] { return result->rewardDrawn; });
    {
        // The things the fight dropped, each in the bag as many more as the answer gave.
        Built b = w.built("3b");
        b.skip(5);
        skipRecord(w, b);
        b.skip(5);
        b.skip(4 * b.i32());  // no card
        std::map<int32_t, int> dropped;
        for (int32_t i = 0, n = b.i32(); i < n && b.ok(); ++i) {
            b.skip(2);
            const int32_t index = b.i32();
            dropped[index] += b.i32();
            b.skip(1);
        }
        for (const auto& [index, count] : dropped)
            w.expect("the stage fight's drop of " + std::to_string(index),
                     countIn(bag(), index) - countIn(bagBeforeFight, index), count);
    }
    w.say(
        "took the drop (kind " +
        std::to_string(kt::json::intAt(kt::json::member(ReturnWarsProcessData::shared()->battleJson, "drop"), "type")) +
        ")");
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the stage map again", [&] { return !openResult() && (map = onTop<NuclearWarLevel>()) != nullptr; });
    w.frames(2);
    w.say("back on the map: " + Walker::textOf(Walker::byName(map, "fightsLeft")));

    // The top-up walk's money topped up makes the player VIP 1, who may buy fights.
    w.expect("the money topped up", ReturnBaseData::instance()->getrmb_recharged() > 0, true);
    w.tap(map->stageButtons[0]);
    MyAlertView* offer = nullptr;
    w.until("the offer of a fight", [&] { return (offer = openAlert("buy_times")) != nullptr; });
    w.say("no fight left: " + offer->getMessages().front());
    w.tap(offer->getConfirmButton());
    w.until("a fight bought", [&] { return idle() && m->attemptsLeft > 0; });
    expectCampaignAsBuilt(w, "3c");
    w.frames(2);
    map = onTop<NuclearWarLevel>();
    w.say("\"3c\" bought it: " + Walker::textOf(Walker::byName(map, "fightsLeft")) + ", gold " +
          std::to_string(ReturnBaseData::instance()->getGold()));

    // The bought fight is lost: its result closed, the map offers to buy the fight back.
    const uint64_t fightsRead = w.repliesRead("3b");
    w.tap(map->stageButtons[0]);
    expectAnsweredFightAsBuilt(w, "3b", fightsRead, 5, "the lost fight");
    w.until(
        "the lost fight's result", [] { return openResult() != nullptr; }, 120);
    KeltoWarsResultLayer* lost = openResult();
    expectCampaignAsBuilt(w, "3b");
    w.expect("the lost fight's win flag", ReturnWarsProcessData::shared()->isLastFightWin(), false);
    w.until("the return button",
            [lost] { return lost->returnItem->isVisible() && lost->returnItem->getPositionX() > 0; });
    w.tap(lost->returnItem);
    MyAlertView* buyBack = nullptr;
    w.until("the buy-back offer", [&] { return (buyBack = openAlert("buyLoseTimes")) != nullptr; });
    const int goldBeforeBuyBack = w.world().player.gold;
    const std::string buyBackOffer = buyBack->getMessages().front();
    w.say("the fight is lost (\"3b\"); closing its result offers: " + buyBackOffer);
    w.tap(buyBack->getConfirmButton());
    w.until("the fight bought back", [&] { return idle() && m->attemptsLeft > 0; });
    expectCampaignAsBuilt(w, "3g");
    w.frames(2);
    map = onTop<NuclearWarLevel>();
    w.expect("the gold after the buy-back", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    // The price offered is the gold the server took.
    w.expectIn("the buy-back's price", buyBackOffer, std::to_string(goldBeforeBuyBack - w.world().player.gold));
    w.say("\"3g\" bought it back for " + std::to_string(goldBeforeBuyBack - w.world().player.gold) +
          " gold: " + Walker::textOf(Walker::byName(map, "fightsLeft")));
    w.tap(map->closeBtn);
    w.until("the campaign screen again", [&] { return onTop<NuclearWarChoiceWay>() == screen; });

    w.tap(screen->shopTab);
    w.until("the score shop", [&] { return idle() && screen->currentTab == NuclearWarChoiceWay::kTabShop; });
    expectCampaignAsBuilt(w, "3f");
    w.frames(2);
    w.say("\"3f\" opens the score shop: " + std::to_string(m->shopRows.size()) + " good(s), score " +
          Walker::textOf(screen->scoreLabel));
    const std::vector<std::string> noticesBefore = notices(w);
    const Json::Value bagBefore = bag();
    w.tap(Walker::byName(Walker::byName(screen, "row0"), "buy"));
    const int before = m->score;
    // Answered, whether or not the client could read it: the check below tells.
    w.until("the purchase's answer (\"3d\")", [&w] { return idle() && w.quiet(); });
    expectCampaignAsBuilt(w, "3d");
    expectGainNotices(w, noticesBefore);
    expectPurchaseInBag(w, bagBefore);
    w.frames(2);
    w.say("\"3d\" bought good 1: score " + std::to_string(before) + " -> " + Walker::textOf(screen->scoreLabel));
    closePopups(w);

    w.tap(screen->warTab);
    w.frames(2);
    w.tap(Walker::byName(screen, "commentBar"));
    BarrageLayer* bar = nullptr;
    w.until("the comment bar", [&] { return (bar = dynamic_cast<BarrageLayer*>(Walker::byName(screen, "barrage"))); });
    w.frames(2);
    // The switch stays as set for the run: a walk again after a new login finds it on, and
    // shields the comments first.
    if (bar->shieldButton->isVisible()) {
        w.tap(bar->shieldButton);
        w.until("the comments off", [] { return !ReturnChatData::shared()->barrageOn; });
        w.say("the comment bar finds the comments on and shields them");
    }
    w.tap(bar->openButton);
    w.until("the comments on", [] { return ReturnChatData::shared()->barrageOn; });
    w.say("the comment bar switches the comments on");
    w.type(bar->field, "Onward!");
    w.tap(bar->sendButton);
    w.until("the comment sent", [] { return idle(); });
    w.say("\"qs\" sent the comment; the field is empty again: \"" + bar->field->getText() + "\"");
    w.until(
        "a comment flying", [&] { return screen->flyingCount > 0; }, 20);
    w.say("the timer flies filler comments: " + std::to_string(screen->flyingCount) + " in flight");
    w.tap(Walker::byName(bar, "close"));
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addNuclearWarWalk(WalkTable& table) {
    table.addOnce("nuclearwar", walkNuclearWar, "the comment bar it switches on stays on");
}

}  // namespace kt::walks
