// The coalition, as a player without one: the union tab opens the list of the player's
// server; the world page is paged on and back; an application goes to the first coalition
// of the own server; the found button opens the founding popup and a legal name founds a
// coalition, whose hub the alert then opens. In the hub the notice is written, the event
// log read, a child task executed ("je", the reward roulette) and the rest completed at
// once ("ja", as a VIP player) to the task reward popup, and the shop's first entry bought.
// Every value is checked against the embedded answers (answers/Coalition.cpp).
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KTUnionTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KtCoalitionTask.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Menu.h"
#include "host/services/Answers.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

constexpr const char* kName = "Ironhold";
constexpr const char* kNotice = "Gather at dawn";

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
const Json::Value& coalitionState(Walker& w) { return w.world().features["coalition"]; }

KtCoalitionLayer* listOnTop() { return onTop<KtCoalitionLayer>(); }

void waitIdle(Walker& w, const std::string& what) {
    w.until(what, [] { return idle(); });
}

void walkCoalition(Walker& w) {
    ScreenUI* hub = ScreenUI::existing();
    w.tap(hub->getTabItem(5));
    KtCoalitionLayer* list = nullptr;
    w.until("the coalition list", [&] { return (list = listOnTop()) != nullptr && idle(); });
    int own = 0;
    for (const Json::Value& c : coalitionState(w)["others"]) own += c["serverId"].asString() == "s1";
    w.expect("the own server's coalitions", static_cast<int64_t>(list->cells.size()), own);
    w.say("the union tab opens the list: " + std::to_string(list->cells.size()) + " coalitions of the player's server");

    w.tap(list->worldButton);
    waitIdle(w, "the world page");
    w.expect("the world page's rows", static_cast<int64_t>(list->cells.size()), KtCoalitionLayer::kPageSize);
    dragIntoView(w, list->list, list->nextItem, "the Next bar");
    w.tap(list->nextItem);
    waitIdle(w, "the next world page");
    const int all = static_cast<int>(coalitionState(w)["others"].size());
    w.expect("the second world page's rows", static_cast<int64_t>(list->cells.size()),
             all - KtCoalitionLayer::kPageSize);
    w.expectShows(Walker::byName(list->cells.at(0), "rank"), "the first row's rank", "Rank：21");
    w.say("the world page holds " + std::to_string(KtCoalitionLayer::kPageSize) + ", Next shows " +
          std::to_string(list->cells.size()) + " more from " + Walker::textOf(Walker::byName(list->cells[0], "rank")) +
          (list->nextItem->isEnabled() ? "" : ", Next greyed"));
    dragIntoView(w, list->list, list->prevItem, "the Prev bar");
    w.tap(list->prevItem);
    waitIdle(w, "the first world page");
    w.tap(list->zoneButton);
    waitIdle(w, "the zone page");

    engine::Node* row = list->cells.at(0);
    const std::string name = Walker::textOf(Walker::byName(row, "name"));
    w.tap(Walker::byName(row, "apply"));
    w.until("the applied face", [&] {
        engine::Node* face = Walker::byName(list->cells.at(0), "appliedFace");
        return face && face->isVisible();
    });
    const Json::Value& applied = coalitionState(w)["applied"];
    w.expect("the coalitions applied to", static_cast<int64_t>(applied.size()), 1);
    w.expect("the coalition applied to", applied[0].asInt(),
             kt::json::intAt(kt::json::element(list->rows, 0), "factionId"));
    w.say("applied to " + name + ": the row shows the applied face");

    const int banners = ReturnBaseData::instance()->getItemCount(47150);
    w.tap(list->foundButton);
    KTCoalitionCreateLayer* founding = nullptr;
    w.until("the founding popup", [&] { return (founding = onPopups<KTCoalitionCreateLayer>()) != nullptr; });
    w.frames(30);
    w.type(founding->nameBox, kName);
    w.tap(founding->sureButton);
    waitQuestion(w, "50650");
    w.expect("the coalition founded", coalitionState(w)["own"]["name"].asString(), kName);
    w.expect("the founding banners left", ReturnBaseData::instance()->getItemCount(47150), banners - 1);
    w.say("\"lc\" founds " + std::string(kName) + ": the popup closes, one banner used (" +
          std::to_string(banners - 1) + " left)");
    confirm(w, "50650");
    KTCoalitionMainInterfaceLayer* hall = nullptr;
    w.until("the coalition hub", [&] {
        hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
        return hall && idle();
    });
    w.expectShows(Walker::byName(hall->scroll, "coalitionName"), "the hub's coalition",
                  std::string(kName) + "（Level1）");
    const Json::Value& mine = coalitionState(w)["own"];
    w.say("the hub shows " + Walker::textOf(Walker::byName(hall->scroll, "coalitionName")) + ", " +
          Walker::textOf(Walker::byName(hall->scroll, "members")) + "; its first visit asked for the notice (empty)");

    w.tap(hall->noticeButton);
    KTCoalitionCreateNoticeLayer* editor = nullptr;
    w.until("the notice editor", [&] { return (editor = onPopups<KTCoalitionCreateNoticeLayer>()) != nullptr; });
    w.frames(30);
    w.type(editor->textBox, kNotice);
    w.tap(editor->sendButton);
    waitIdle(w, "the notice stored");
    w.expect("the notice stored", mine["notice"].asString(), kNotice);
    w.expect("the notice kept", kt::json::stringAt(model()->notice, "message"), kNotice);
    w.say("the master writes the notice (\"lb\"): \"" + std::string(kNotice) + "\"");

    w.tap(hall->eventsButton);
    KtCoalitionEvents* log = nullptr;
    w.until("the event log", [&] { return (log = onTop<KtCoalitionEvents>()) != nullptr; });
    const int events = static_cast<int>(mine["events"].size());
    engine::Node* top = Walker::byName(log->list, "row0");
    if (!top) w.fail(kExitStepMissed, "the event log's top row");
    w.expectShows(Walker::byName(top, "text"), "the newest event", mine["events"][events - 1]["text"].asString());
    w.say("the event log (\"jm\") shows " + std::to_string(events) + " event(s), newest \"" +
          Walker::textOf(Walker::byName(top, "text")) + "\", " + Walker::textOf(top));
    w.tap(log->closeBtn);
    w.until("back in the hub", [] { return onTop<KtCoalitionEvents>() == nullptr; });

    w.tap(hall->interiorButton);
    KtCoalitionTask* board = nullptr;
    w.until("the task board", [&] { return (board = onTop<KtCoalitionTask>()) != nullptr && idle(); });
    const int before = kt::json::intAt(model()->selfInfo, "personalRes");
    w.tap(Walker::byName(board->cells.at(0), "execute"));
    KTTaskRewardLayer* roulette = nullptr;
    w.until("the reward roulette", [&] { return (roulette = onPopups<KTTaskRewardLayer>()) != nullptr; });
    w.say("child task 1-1 is executed (\"je\"): the reward roulette shows, the coalition has " +
          std::to_string(kt::json::intAt(model()->coalitionInfo, "factionTotalRes")) + " resources");
    w.until("the roulette to stop", [&] { return roulette->isRollFinished(); });
    collectRewards(w);
    w.tapAt(engine::Vec2(5, 5));
    w.until("the roulette to close", [] { return onPopups<KTTaskRewardLayer>() == nullptr; });
    w.expectSoon(
        "task 1-1's runs",
        [&] { return Walker::textOf(board->cells.at(0)->getChildByTag(KtCoalitionTask::kTimesTag)); },
        [] { return std::string("1/3"); });

    w.tap(board->oneKeyButton);
    confirm(w, "330");
    KTUnionTaskRewardLayer* reward = nullptr;
    w.until("the task reward popup", [&] { return (reward = onPopups<KTUnionTaskRewardLayer>()) != nullptr; });
    const int gained = kt::json::intAt(model()->taskResult, "exp_get");
    w.expect("the personal resources", kt::json::intAt(model()->selfInfo, "personalRes"),
             coalitionState(w)["personalRes"].asInt());
    w.say("the rest is completed at once (\"ja\", VIP " + std::to_string(ReturnBaseData::instance()->getvip_level()) +
          "): the reward popup shows " + std::to_string(gained) + " personal resources and " +
          std::to_string(kt::json::intAt(model()->taskResult, "silver_get")) + " silver (personal resources " +
          std::to_string(before) + " -> " + std::to_string(kt::json::intAt(model()->selfInfo, "personalRes")) + ")");
    w.frames(30);
    w.tap(reward->claimButton);
    w.until("the reward popup to close", [] { return onPopups<KTUnionTaskRewardLayer>() == nullptr; });
    w.tap(board->closeBtn);
    w.until("back in the hub", [] { return onTop<KtCoalitionTask>() == nullptr; });

    w.tap(hall->shopButton);
    KTCoalitionShopLayer* shop = nullptr;
    w.until("the coalition shop", [&] { return (shop = onTop<KTCoalitionShopLayer>()) != nullptr && idle(); });
    const int res = kt::json::intAt(model()->selfInfo, "personalRes");
    w.tap(shop->buttons.at(0).button);
    confirm(w, "0");
    waitIdle(w, "the exchange");
    const int left = coalitionState(w)["personalRes"].asInt();
    w.expectShows(shop->personalResLabel, "the personal resources after the exchange",
                  KTStatic::shared()->getTipByID(51397) + ": " + std::to_string(left));
    w.expect("the entry cooling", shop->itemState(0), KTCoalitionShopLayer::kCooling);
    w.say("the shop's first entry is bought (\"xn\"): personal resources " + std::to_string(res) + " -> " +
          std::to_string(left) + ", the entry cools down for " + Walker::textOf(shop->buttons[0].text));
    w.tap(shop->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitionShopLayer>() == nullptr; });

    w.tap(hall->detailButton);
    KTCoalitonDetailLayer* details = nullptr;
    w.until("the coalition details", [&] { return (details = onTop<KTCoalitonDetailLayer>()) != nullptr; });
    const Json::Value& server = coalitionState(w)["own"];
    w.expectShows(Walker::byName(details, "row6"), "the coalition's resources",
                  std::to_string(server["total"].asInt()));
    w.say("the details show level " + Walker::textOf(Walker::byName(details, "level")) + ", members " +
          Walker::textOf(Walker::byName(details, "row1")) + ", resources " +
          Walker::textOf(Walker::byName(details, "row6")) + ", level-up price " +
          Walker::textOf(Walker::byName(details, "row8")) + ", fight stamina " +
          Walker::textOf(Walker::byName(details, "row9")));
    w.tap(details->memberButton);
    KTCoalitionManageLayer* members = nullptr;
    w.until("the member list", [&] { return (members = onTop<KTCoalitionManageLayer>()) != nullptr && idle(); });
    w.expect("the member rows", static_cast<int>(members->scroll->getContainer()->getChildren().size()),
             static_cast<int>(server["members"].size()));
    w.say("the member list (\"lq\") shows " + std::to_string(server["members"].size()) +
          " rows, the own row on top: " + Walker::textOf(Walker::byName(Walker::byName(members, "ownRow"), "name")));
    w.tap(Walker::byName(Walker::byName(members, "row1"), "operate"));
    KTCoaltionOpratePop* actions = nullptr;
    w.until("the member's actions", [&] { return (actions = onPopups<KTCoaltionOpratePop>()) != nullptr; });
    w.expect("the master's right over the member", actions->canManage, true);
    w.say("the actions of " + kt::json::stringAt(actions->member, "memberName") +
          " offer the squad, a message, appointment and expulsion");
    w.tap(actions->closeBtn);
    w.until("the actions to close", [] { return onPopups<KTCoaltionOpratePop>() == nullptr; });
    w.tap(members->closeBtn);
    w.until("back in the details", [] { return onTop<KTCoalitionManageLayer>() == nullptr; });
    w.tap(details->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitonDetailLayer>() == nullptr; });
    backToVillage(w);
    w.say("back in the village");
    walkCoalitionBattles(w);
}

}  // namespace

void addCoalitionWalk(WalkTable& table) {
    table.addOnce("coalition", walkCoalition, "the coalition it founds stays founded");
}

}  // namespace kt::walks
