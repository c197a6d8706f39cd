// The coalition, as a player without one: the union tab opens the list of the player's
// server; the world page is paged on and back; a search by name lists the coalitions that
// match; an application goes to the first coalition of the own server; the found button
// opens the founding popup and a legal name founds a coalition, whose hub the alert then
// opens, its record lines as the server holds them. In the hub the notice is written, the
// event log read, a child task executed ("je", the reward roulette) and the rest completed
// at once ("ja", as a VIP player) to the task reward popup; a locked task says so, the
// master refreshes the tasks' progress ("lx") and, the board opened again, takes the
// cooldown reset it offers ("jr"); the shop's first entry is bought. In the details the
// ranking shows the own coalition marked.
// Every value is checked against the embedded answers (answers/Coalition.cpp).
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Entry/KtCoalitionLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionLvUpPop.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAllocateResLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KTUnionTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Tasks/KtCoalitionTask.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Menu.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/answers/CoalitionWorld.h"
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

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// The player's own coalition state the client keeps (the hub and list draw from it) against
// the last "ls" as the server built it: the coalition and the duty, then (while no other answer
// has moved them) the resources and the applications.
void expectOwnState(Walker& w, const std::string& when, bool whole) {
    Built ls = w.built("ls");
    const Json::Value& self = model()->selfInfo;
    w.expect(when + ": the player's coalition", kt::json::intAt(self, "factionId"), ls.i32());
    const int32_t personal = ls.i32();
    const int32_t value = ls.i32();
    w.expect(when + ": the player's duty", kt::json::intAt(self, "selfDuty"), ls.i32());
    if (!whole) return;
    w.expect(when + ": the personal resources", kt::json::intAt(self, "personalRes"), personal);
    w.expect(when + ": the coalition's value", kt::json::intAt(self, "factionValue"), value);
    const Json::Value& applied = kt::json::member(self, "applyFactionId");
    const int32_t n = ls.i32();
    w.expect(when + ": the applications", static_cast<int64_t>(kt::json::size(applied)), n);
    for (int32_t i = 0; i < n && ls.ok(); ++i)
        w.expect(when + ": application " + std::to_string(i + 1), kt::json::toInt(kt::json::element(applied, i)),
                 ls.i32());
}

// An officer's own state asks for the join applications ("lv"), which the village's message
// count and the mail screen's coalition tab draw from: what the client took, against the
// last answer as built (a refusal, 202, is none).
void expectApplicationsAsBuilt(Walker& w, const std::string& when) {
    Built lv = w.built("lv");
    if (lv.empty()) return;
    const Json::Value& held = model()->applicationList;
    const int n = lv.status() == 0 ? lv.i32() : 0;
    w.expect(when + ": the join applications", kt::json::size(held), n);
    for (int i = 0; i < n && i < kt::json::size(held); ++i) {
        const Json::Value& a = kt::json::element(held, i);
        const std::string what = when + ": application " + std::to_string(i + 1) + "'s ";
        lv.skip(1);
        w.expect(what + "player", kt::json::intAt(a, "id"), lv.i32());
        w.expect(what + "name", kt::json::stringAt(a, "name"), lv.str());
        w.expect(what + "date", kt::json::stringAt(a, "date"), lv.str());
    }
}

void expectCooldownsAsBuilt(Walker& w, Built& answer, const std::string& when);

// The task board's answer ("jl"): the resets and refreshes the client took are the server's,
// the cooldowns those of the answer as built.
void expectBoardTaken(Walker& w, const std::string& when) {
    const Json::Value& tasks = coalitionState(w)["tasks"];
    w.expect(when + ": the cooldown resets", kt::json::intAt(model()->taskBoard, "canFresh"),
             tasks["canFresh"].asInt());
    w.expect(when + ": the refreshes", kt::json::intAt(model()->taskBoard, "freshedTimes"),
             tasks["freshedTimes"].asInt());
    Built jl = w.built("jl");
    jl.skip(2);
    expectCooldownsAsBuilt(w, jl, when);
}

// The task board's cooldowns the client took (each cell's runs and countdown draw from
// them) against those of the answer as built, from `answer`'s place on.
void expectCooldownsAsBuilt(Walker& w, Built& answer, const std::string& when) {
    const Json::Value& held = kt::json::member(model()->taskBoard, "cdList");
    const int n = answer.i32();
    w.expect(when + ": the cooldowns", kt::json::size(held), n);
    for (int i = 0; i < n && i < kt::json::size(held) && answer.ok(); ++i) {
        const Json::Value& cd = kt::json::element(held, i);
        const std::string what = when + ": cooldown " + std::to_string(i + 1) + "'s ";
        answer.skip(1);
        for (const char* key : {"task_index", "child_index", "times", "lastExeTimestamp"})
            w.expect(what + key, kt::json::intAt(cd, key), answer.i32());
    }
}

// The coalition's resources and protected resources the board shows after a task's answer.
void expectBoardResources(Walker& w, KtCoalitionTask* board, int32_t total, int32_t protect, const std::string& when) {
    w.expectShows(Walker::byName(board, "totalRes"), when + ": the board's resources", std::to_string(total));
    w.expectShows(Walker::byName(board, "protectRes"), when + ": the board's protected resources",
                  std::to_string(protect));
}

// A child task's run ("je") as built: its cooldown, the purse, the coalition's resources on
// the board and the drop the roulette shows.
void expectChildRunAsBuilt(Walker& w, KtCoalitionTask* board) {
    Built je = w.built("je");
    const int32_t task = je.i32(), child = je.i32(), runs = je.i32(), at = je.i32();
    const int32_t silver = je.i32();
    je.skip(1);  // the personal resources gained: the reward's line, checked there
    const int32_t total = je.i32(), protect = je.i32();
    bool same = false;
    for (const Json::Value& cd : kt::json::member(model()->taskBoard, "cdList")) {
        if (kt::json::intAt(cd, "task_index") != task || kt::json::intAt(cd, "child_index") != child) continue;
        same = true;
        w.expect("the run's count", kt::json::intAt(cd, "times"), runs);
        w.expect("the run's time", kt::json::intAt(cd, "lastExeTimestamp"), at);
    }
    w.expect("the run's cooldown kept", same, true);
    w.expect("the silver after the run", ReturnBaseData::instance()->getSilver(), silver);
    expectBoardResources(w, board, total, protect, "the run");
    const bool dropped = je.i32() != 0;
    const Json::Value& result = model()->taskResult;
    w.expect("the run's drop", kt::json::member(result, "drop_type").isNull() ? "none" : "a drop",
             dropped ? "a drop" : "none");
    if (!dropped) return;
    const int32_t type = je.i32();
    w.expect("the drop's kind", kt::json::intAt(result, "drop_type"), type);
    if (type != 2) return;
    je.skip(2);
    const Json::Value& data = kt::json::member(result, "drop_data");
    w.expect("the dropped thing", kt::json::intAt(data, "item_id"), je.i32());
    w.expect("the dropped thing's kind", kt::json::intAt(data, "card_type_id"), je.i32());
    w.expect("the dropped count", kt::json::intAt(data, "cardAdded_count"), je.i32());
}

// The rest completed at once ("ja") as built: the resources on the board, the heroes and
// things the reward popup draws from and the cooldowns of every task.
void expectAllDoneAsBuilt(Walker& w, KtCoalitionTask* board) {
    Built ja = w.built("ja");
    ja.skip(2);  // the silver and the personal resources: the reward's lines, checked there
    const int32_t total = ja.i32(), protect = ja.i32();
    expectBoardResources(w, board, total, protect, "the tasks completed");
    ja.skip(5);
    const Json::Value& result = model()->taskResult;
    const Json::Value& heroes = kt::json::member(result, "hero_get");
    const int32_t heroCount = ja.i32();
    w.expect("the heroes gained", kt::json::size(heroes), heroCount);
    for (int i = 0; i < heroCount && ja.ok(); ++i) {
        const Json::Value& h = kt::json::element(heroes, i);
        const std::string what = "hero " + std::to_string(i + 1) + " gained: ";
        ja.skip(1);
        w.expect(what + "its id", kt::json::intAt(h, "card_id"), ja.i32());
        w.expect(what + "its card", kt::json::intAt(h, "card_index"), ja.i32());
        w.expect(what + "its style", kt::json::intAt(h, "card_style"), ja.i32());
    }
    const Json::Value& things = kt::json::member(result, "item_get");
    const int32_t thingCount = ja.i32();
    w.expect("the things gained", kt::json::size(things), thingCount);
    for (int i = 0; i < thingCount && ja.ok(); ++i) {
        const Json::Value& t = kt::json::element(things, i);
        const std::string what = "thing " + std::to_string(i + 1) + " gained: ";
        ja.skip(1);
        w.expect(what + "its id", kt::json::intAt(t, "props_id"), ja.i32());
        w.expect(what + "its kind", kt::json::intAt(t, "props_index"), ja.i32());
        w.expect(what + "its count", kt::json::intAt(t, "props_count_added"), ja.i32());
        if (ja.i32() != 0) ja.skip(ja.i32());
    }
    // Gems go to the player's gems alone.
    const int32_t gems = ja.i32();
    for (int i = 0; i < gems && ja.ok(); ++i) {
        ja.skip(1);
        const Json::Value& gem = ReturnBaseData::instance()->getCardJson(9, ja.i32());
        w.expect("gem " + std::to_string(i + 1) + " gained", kt::json::intAt(gem, "gem_index"), ja.i32());
    }
    expectCooldownsAsBuilt(w, ja, "the tasks completed");
}

// Every row of the list against the last "ll" answer as the server built it: a world page
// names the server in brackets, the own server's page before the name.
void expectListRows(Walker& w, KtCoalitionLayer* list, bool worldPage, const std::string& page) {
    Built answer = w.built("ll");
    const int rows = answer.i32();
    w.expect(page + ": the rows", static_cast<int64_t>(list->cells.size()), rows);
    for (int i = 0; i < rows && i < static_cast<int>(list->cells.size()); ++i) {
        answer.skip(1);
        const std::string server = answer.str();
        const int id = answer.i32();
        const std::string name = answer.str();
        const int level = answer.i32();
        const int members = answer.i32();
        const std::string creator = answer.str();
        const std::string serverId = answer.str();
        engine::Node* cell = list->cells[static_cast<size_t>(i)];
        const std::string what = page + ": row " + std::to_string(i + 1) + "'s ";
        w.expectShows(Walker::byName(cell, "name"), what + "name",
                      worldPage ? "【" + server + "】" + name : server + name);
        w.expectShows(Walker::byName(cell, "level"), what + "level", "Lv" + std::to_string(level));
        w.expectShows(Walker::byName(cell, "creator"), what + "master", tip(51249) + "：" + creator);
        w.expectShows(Walker::byName(cell, "members"), what + "members", tip(51245) + "：" + std::to_string(members));
        // Not shown, but what tells the own server's rows from the others', and the
        // coalition the row's apply button asks to join.
        w.expect(what + "server id", kt::json::stringAt(kt::json::element(list->rows, i), "serverid"), serverId);
        w.expect(what + "coalition id", kt::json::intAt(kt::json::element(list->rows, i), "factionId"), id);
    }
}

// Every row of the member list against the members on the server: the player's own row
// on top, then the others by duty from the master down, each duty in the server's order.
void expectMemberRows(Walker& w, KTCoalitionManageLayer* members, const std::string& when) {
    const Json::Value& own = coalitionState(w)["own"];
    const int self = w.world().player.userId;
    static const int kDutyTips[] = {51245, 51246, 51247, 51248, 51249};
    const auto expectRow = [&](engine::Node* row, const Json::Value& m, const std::string& what) {
        if (!row) w.fail(kExitStepMissed, when + ": " + what);
        const int duty = std::clamp(m["duty"].asInt(), 1, 5);
        w.expectShows(Walker::byName(row, "name"), when + ": " + what + "'s name",
                      "\xEF\xBC\x88" + tip(kDutyTips[duty - 1]) + "\xEF\xBC\x89" + m["name"].asString());
        w.expectShows(Walker::byName(row, "level"), when + ": " + what + "'s level",
                      std::to_string(m["level"].asInt()));
        w.expectShows(Walker::byName(row, "value"), when + ": " + what + "'s resources",
                      "Contributed Resources: " + std::to_string(m["value"].asInt()));
    };
    int next = 1;
    for (int duty = kDutyMaster; duty >= 1; --duty) {
        for (const Json::Value& m : own["members"]) {
            if (m["duty"].asInt() != duty) continue;
            if (m["id"].asInt() == self) {
                expectRow(Walker::byName(members, "ownRow"), m, "the own row");
            } else {
                expectRow(Walker::byName(members, "row" + std::to_string(next)), m, "row " + std::to_string(next));
                ++next;
            }
        }
    }
}

// The master's own row: its leave button says a master cannot leave, and sends nothing.
void masterCannotLeave(Walker& w, KTCoalitionManageLayer* members) {
    int duty = 0;
    for (const Json::Value& m : coalitionState(w)["own"]["members"])
        if (m["id"].asInt() == w.world().player.userId) duty = m["duty"].asInt();
    w.expect("the player's duty on the server", duty, kt::services::coalition::kMaster);
    const size_t before = toasts(w).size();
    w.tap(Walker::byName(Walker::byName(members, "ownRow"), "leave"));
    // A confirmation instead would offer the master to leave: what it asks is the tip's
    // difference.
    MyAlertView* asked = nullptr;
    w.until("the leave button's answer",
            [&] { return toasts(w).size() > before || (asked = openQuestion(w, "50569")) != nullptr; });
    w.expect("the master's leave tip",
             asked ? (asked->getMessages().empty() ? std::string() : asked->getMessages().front()) : toasts(w).back(),
             tip(50568));
    w.expect("still in the coalition on the server", coalitionState(w)["own"].isObject(), true);
    w.say("the master's own row cannot leave: \"" + toasts(w).back() + "\"");
}

// The member list's last row expelled from its actions ("lr", then the pushed "l4"): the
// list and the record's counts follow the server's members.
void expelLast(Walker& w, KTCoalitionManageLayer* members) {
    const Json::Value& server = coalitionState(w)["own"];
    const int before = static_cast<int>(server["members"].size());
    engine::Node* row = Walker::byName(members, "row" + std::to_string(before - 1));
    if (!row) w.fail(kExitStepMissed, "the member list's last row");
    const std::string name = Walker::textOf(Walker::byName(row, "name"));
    dragIntoView(w, members->scroll, row, "the member list's last row");
    w.tap(Walker::byName(row, "operate"));
    KTCoaltionOpratePop* actions = nullptr;
    w.until("the member's actions", [&] { return (actions = onPopups<KTCoaltionOpratePop>()) != nullptr; });
    const int expelled = actions->memberId;
    w.frames(30);
    w.tap(Walker::byName(actions, "expel"));
    confirm(w, "50560");
    // The push names the member it removed.
    w.until("the expulsion (\"lr\", the push \"l4\")", [&] {
        return idle() && onPopups<KTCoaltionOpratePop>() == nullptr && model()->get_staffLeaveId() == expelled;
    });
    w.expect("the members on the server", static_cast<int64_t>(server["members"].size()), before - 1);
    w.expect("the member removed", model()->getMemberDataWithId(expelled).isNull(), true);
    w.expect("the record's member count", kt::json::intAt(model()->coalitionInfo, "factionMemberCnt"),
             static_cast<int64_t>(server["members"].size()));
    w.expect("the member list's rows", static_cast<int64_t>(members->scroll->getContainer()->getChildren().size()),
             static_cast<int64_t>(server["members"].size()));
    w.say(name + " is expelled (\"lr\", the push \"l4\"): the list shows " +
          std::to_string(members->scroll->getContainer()->getChildren().size()) + " rows");
}

// As the master, in the details: the level-up, a plain member appointed vice master from
// the member's actions, and an allocation of the coalition's resources.
void walkCoalitionManage(Walker& w, KTCoalitionMainInterfaceLayer* hall) {
    w.tap(hall->detailButton);
    KTCoalitonDetailLayer* details = nullptr;
    w.until("the coalition details", [&] { return (details = onTop<KTCoalitonDetailLayer>()) != nullptr; });
    const Json::Value& server = coalitionState(w)["own"];
    expectDetails(w, details);
    w.say("the details show level " + Walker::textOf(Walker::byName(details, "level")) + ", members " +
          Walker::textOf(Walker::byName(details, "row1")) + ", resources " +
          Walker::textOf(Walker::byName(details, "row6")) + ", level-up price " +
          Walker::textOf(Walker::byName(details, "row8")) + ", fight stamina " +
          Walker::textOf(Walker::byName(details, "row9")));

    const int before = server["total"].asInt();
    w.tap(details->levelUpButton);
    confirm(w, "50574");
    KTCoalitionLvUpPop* raised = nullptr;
    w.until("the level-up popup", [&] { return (raised = onPopups<KTCoalitionLvUpPop>()) != nullptr && idle(); });
    w.expect("the coalition's level", server["level"].asInt(), 2);
    w.expectShows(Walker::byName(details, "level"), "the details' level", "2");
    w.expectShows(Walker::byName(details, "row6"), "the resources after the level-up",
                  std::to_string(server["total"].asInt()));
    const auto limits = [&](int row) {
        return Walker::textOf(Walker::byName(raised, "old" + std::to_string(row))) + " -> " +
               Walker::textOf(Walker::byName(raised, "new" + std::to_string(row)));
    };
    w.say("the level-up (\"lu\") reaches level " + Walker::textOf(Walker::byName(raised, "newLevel")) + ": captains " +
          limits(0) + ", vice captains " + limits(1) + ", members " + limits(2) + ", defs " + limits(3) +
          "; resources " + std::to_string(before) + " -> " + std::to_string(server["total"].asInt()));
    w.frames(30);
    w.tapAt(engine::Vec2(5, 5));
    w.until("the level-up popup to close", [] { return onPopups<KTCoalitionLvUpPop>() == nullptr; });

    // The ranking: the list in its second mode, the own coalition marked among its server's.
    w.tap(details->rankButton);
    KtCoalitionLayer* ranking = nullptr;
    w.until("the ranking", [&] { return (ranking = onTop<KtCoalitionLayer>()) != nullptr && idle(); });
    expectOwnState(w, "the ranking", true);
    int ranked = 1;  // the own coalition comes first
    for (const Json::Value& c : coalitionState(w)["others"])
        ranked += c["serverId"].asString() == kt::services::coalition::kOwnServer;
    w.expect("the ranking's rows", static_cast<int64_t>(ranking->cells.size()),
             std::min(ranked, KtCoalitionLayer::kPageSize));
    w.expectShows(Walker::byName(ranking->cells.at(0), "name"), "the ranking's first row",
                  std::string(kt::services::coalition::kOwnServerName) + server["name"].asString());
    w.expect("the own coalition's mark", Walker::byName(ranking->cells.at(0), "ownMark") != nullptr, true);
    expectListRows(w, ranking, false, "the ranking");
    w.expect("no founding from the ranking", ranking->foundButton->isVisible(), false);
    w.say("the ranking (\"ll\" in its second mode) lists " + std::to_string(ranking->cells.size()) +
          " coalitions, the own one marked on top");
    w.tap(ranking->closeBtn);
    w.until("back in the details", [] { return onTop<KtCoalitionLayer>() == nullptr; });

    const uint64_t lists = w.repliesRead("lq");
    w.tap(details->memberButton);
    // The list the client took opens as it is read; one it refused opens nothing.
    w.untilRead("the member list's answer (\"lq\")", "lq", lists);
    w.frames(2);
    w.expect("the screen the member list opens", onTop<KTCoalitionManageLayer>() ? "the member list" : "none",
             w.built("lq").status() == 0 ? "the member list" : "none");
    KTCoalitionManageLayer* members = nullptr;
    w.until("the member list", [&] { return (members = onTop<KTCoalitionManageLayer>()) != nullptr && idle(); });
    expectMembersTaken(w, "the member list");
    w.expect("the member rows", static_cast<int>(members->scroll->getContainer()->getChildren().size()),
             static_cast<int>(server["members"].size()));
    // The list's answer counts the members and the resources again: the hub redraws them.
    expectHub(w, hall);
    expectMemberRows(w, members, "the member list");
    expectApplicationsAsBuilt(w, "the member list");
    masterCannotLeave(w, members);
    w.say("the member list (\"lq\") shows " + std::to_string(server["members"].size()) +
          " rows, the own row on top: " + Walker::textOf(Walker::byName(Walker::byName(members, "ownRow"), "name")));
    // The first plain member: the row after the master, the vice master and the two officers.
    engine::Node* row = Walker::byName(members, "row4");
    if (!row) w.fail(kExitStepMissed, "the first plain member's row");
    dragIntoView(w, members->scroll, row, "the first plain member's row");
    w.tap(Walker::byName(row, "operate"));
    KTCoaltionOpratePop* actions = nullptr;
    w.until("the member's actions", [&] { return (actions = onPopups<KTCoaltionOpratePop>()) != nullptr; });
    w.expect("the master's right over the member", actions->canManage, true);
    const std::string appointee = kt::json::stringAt(actions->member, "memberName");
    const int appointeeId = actions->memberId;
    w.say("the actions of " + appointee + " offer the squad, a message, appointment and expulsion");
    w.frames(30);
    w.tap(Walker::byName(actions, "appoint"));
    KTCoalitionAppointLayer* appoint = nullptr;
    w.until("the appointment screen", [&] { return (appoint = onTop<KTCoalitionAppointLayer>()) != nullptr; });
    w.until("the actions to close", [] { return onPopups<KTCoaltionOpratePop>() == nullptr; });
    engine::Node* viceRow = Walker::byName(appoint->list, "row1");
    if (!viceRow) w.fail(kExitStepMissed, "the vice master's row");
    const std::string formerVice = Walker::textOf(Walker::byName(viceRow, "name"));
    w.tap(Walker::byName(viceRow, "appoint"));
    w.until("the appointment", [&] {
        engine::Node* r = Walker::byName(appoint->list, "row1");
        return idle() && r && Walker::byName(r, "inOffice") != nullptr;
    });
    const auto dutyOnServer = [&](int id) {
        for (const Json::Value& m : server["members"]) {
            if (m["id"].asInt() == id) return m["duty"].asInt();
        }
        return 0;
    };
    w.expect("the appointee's duty", dutyOnServer(appointeeId), kDutyViceMaster);
    expectDutyCountsTaken(w, "the appointment");
    w.expectShows(Walker::byName(Walker::byName(appoint->list, "row1"), "name"), "the vice master's row", appointee);
    w.expect("the record's vice master", kt::json::stringAt(model()->coalitionInfo, "factionViceMaster"), appointee);
    w.say("\"ld\" makes " + appointee + " vice master: the in-office mark moves to the vice master's row, " +
          formerVice + " takes " + appointee + "'s place among the members");
    w.tap(appoint->closeBtn);
    w.until("back in the member list", [] { return onTop<KTCoalitionAppointLayer>() == nullptr; });
    w.expectShows(Walker::byName(Walker::byName(members, "row1"), "name"), "the member list's vice master",
                  "\xEF\xBC\x88" + KTStatic::shared()->getTipByID(51248) + "\xEF\xBC\x89" + appointee);
    expelLast(w, members);
    w.tap(members->closeBtn);
    w.until("back in the details", [] { return onTop<KTCoalitionManageLayer>() == nullptr; });
    w.expectShows(Walker::byName(details, "row3"), "the details' vice master", appointee);
    expectCount(w, Walker::byName(details, "row1"), "the details' members after the expulsion",
                std::to_string(server["members"].size()));

    w.tap(details->allocateButton);
    KTCoalitionAllocateResLayer* allocate = nullptr;
    w.until("the allocation screen", [&] { return (allocate = onTop<KTCoalitionAllocateResLayer>()) != nullptr; });
    const int total = server["total"].asInt();
    const int personal = coalitionState(w)["personalRes"].asInt();
    w.frames(30);
    w.type(allocate->boxes[kDutyMaster], "100");
    w.type(allocate->boxes[kDutyViceMaster], "50");
    w.type(allocate->boxes[kDutyMember], "20");
    const int handedOut = 100 + 50 + 20 * allocate->memberCnt(kDutyMember);
    w.expectShows(allocate->leftLabel, "the resources left", std::to_string(total - handedOut));
    w.tap(allocate->confirmButton);
    confirm(w, "50585");
    waitQuestion(w, "50586");
    w.expect("the coalition's resources", server["total"].asInt(), total - handedOut);
    w.expect("the personal resources", kt::json::intAt(model()->selfInfo, "personalRes"),
             coalitionState(w)["personalRes"].asInt());
    w.say("\"lm\" hands out " + std::to_string(handedOut) +
          " (100 to the master, 50 to the vice master, 20 to each of " +
          std::to_string(allocate->memberCnt(kDutyMember)) + " members): resources " + std::to_string(total) + " -> " +
          Walker::textOf(allocate->leftLabel) + ", personal resources " + std::to_string(personal) + " -> " +
          std::to_string(coalitionState(w)["personalRes"].asInt()));
    confirm(w, "50586");
    w.until("back in the details", [] { return onTop<KTCoalitionAllocateResLayer>() == nullptr; });
    w.expect("the allocation cooling down", details->allocateCoolingDown, true);
    // The cool-down counts from the allocation's time: the one the server keeps. (Its clock
    // may trail the server's by a second, so the time itself is compared.)
    w.expect("the allocation's time", kt::json::intAt(model()->coalitionInfo, "factionAllocateResTime"),
             server["allocated"].asInt());
    w.expectShows(Walker::byName(details, "row6"), "the details' resources", std::to_string(total - handedOut));
    w.say("the details show resources " + Walker::textOf(Walker::byName(details, "row6")) +
          ", the allocation button its cool-down face");
    w.tap(details->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitonDetailLayer>() == nullptr; });
}

// On the task board: the tasks past the coalition level's are locked and say so, and the
// master pays for a refresh of the tasks' progress ("lx").
void walkTaskBoardRest(Walker& w, KtCoalitionTask* board) {
    namespace server = kt::services::coalition;
    const Json::Value& own = coalitionState(w)["own"];
    const int open = server::levelRule(own).maxTasks;
    w.expect("the open tasks", board->openTasks, open);
    if (open < static_cast<int>(board->taskButtons.size())) {
        TMButton* locked = board->taskButtons[static_cast<size_t>(open)];
        dragIntoView(w, board->strip, locked, "the first locked task");
        const size_t before = toasts(w).size();
        w.tap(locked);
        w.until("the locked task's tip", [&] { return toasts(w).size() > before; });
        w.expect("the task still chosen", board->selected, 0);
        w.say("task " + std::to_string(open + 1) + " is locked at level " + std::to_string(own["level"].asInt()) +
              ": \"" + toasts(w).back() + "\"");
    }
    const Json::Value& tasks = coalitionState(w)["tasks"];
    const int refreshed = tasks["freshedTimes"].asInt();
    const int resets = tasks["canFresh"].asInt();
    const int personal = coalitionState(w)["personalRes"].asInt();
    w.frames(30);
    const size_t said = toasts(w).size();
    // Only the master's refresh asks first: the duty the client took decides it.
    expectOwnState(w, "before the refresh", false);
    w.tap(board->refreshButton);
    confirm(w, std::to_string(KtCoalitionTask::kRefreshTag));
    w.until("the refresh (\"lx\")", [&] { return idle() && toasts(w).size() > said; });
    // Its tip names the personal resources it earned; the purse is the server's after it.
    Built lx = w.built("lx");
    lx.skip(4);
    w.expect("the refresh's tip", toasts(w).back(), TMStringFromFormat(tip(50658), {std::to_string(lx.i32())}));
    w.expect("the silver after the refresh", ReturnBaseData::instance()->getSilver(), w.world().player.silver);
    w.expect("the gold after the refresh", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.expect("the refreshes on the server", tasks["freshedTimes"].asInt(), refreshed + 1);
    w.expect("the refreshes known", kt::json::intAt(model()->taskBoard, "freshedTimes"), tasks["freshedTimes"].asInt());
    w.expect("the resets known", kt::json::intAt(model()->taskBoard, "canFresh"), tasks["canFresh"].asInt());
    w.expect("the personal resources after the refresh", kt::json::intAt(model()->selfInfo, "personalRes"),
             coalitionState(w)["personalRes"].asInt());
    w.say("the master refreshes the tasks' progress (\"lx\"): refreshes " + std::to_string(refreshed) + " -> " +
          std::to_string(tasks["freshedTimes"].asInt()) + ", cooldown resets " + std::to_string(resets) + " -> " +
          std::to_string(tasks["canFresh"].asInt()) + ", personal resources " + std::to_string(personal) + " -> " +
          std::to_string(coalitionState(w)["personalRes"].asInt()));
}

// The task board opened again offers the cooldown reset the refresh earned ("jr"): every
// child task can run again.
void walkCooldownReset(Walker& w, KTCoalitionMainInterfaceLayer* hall) {
    const Json::Value& tasks = coalitionState(w)["tasks"];
    const int resets = tasks["canFresh"].asInt();
    if (resets <= 0) return;
    w.tap(hall->interiorButton);
    KtCoalitionTask* board = nullptr;
    w.until("the task board", [&] { return (board = onTop<KtCoalitionTask>()) != nullptr && idle(); });
    expectBoardTaken(w, "the task board again");
    confirm(w, std::to_string(KtCoalitionTask::kResetTag));
    w.until("the cooldown reset (\"jr\")", [] { return idle(); });
    w.expect("the resets on the server", tasks["canFresh"].asInt(), resets - 1);
    w.expect("the cooldowns on the server", static_cast<int64_t>(tasks["cd"].size()), 0);
    w.expectSoon(
        "task 1-1's runs after the reset",
        [&] { return Walker::textOf(board->cells.at(0)->getChildByTag(KtCoalitionTask::kTimesTag)); },
        [] { return "0/" + std::to_string(kt::services::coalition::kTask1[0].executeTimes); });
    w.say("the board again offers the reset (\"jr\"): resets " + std::to_string(resets) + " -> " +
          std::to_string(tasks["canFresh"].asInt()) + ", task 1-1 runs " +
          Walker::textOf(board->cells.at(0)->getChildByTag(KtCoalitionTask::kTimesTag)));
    w.tap(board->closeBtn);
    w.until("back in the hub", [] { return onTop<KtCoalitionTask>() == nullptr; });
}

void walkCoalition(Walker& w) {
    ScreenUI* hub = ScreenUI::existing();
    const uint64_t asked = w.repliesRead("ls");
    w.tap(hub->getTabItem(5));
    // Checked in the frame that takes it: the list it opens asks for the state again at once.
    w.untilRead("the own state's answer", "ls", asked);
    expectOwnState(w, "the union tab", true);
    // Without a coalition the union tab opens the list of them.
    w.expect("the union tab's screen", listOnTop() ? "the coalition list" : "another screen",
             w.built("ls").i32() == 0 ? "the coalition list" : "another screen");
    KtCoalitionLayer* list = nullptr;
    w.until("the coalition list", [&] { return (list = listOnTop()) != nullptr && idle(); });
    // An own server's page comes with the player's own state ("ls"), checked as it is read.
    const auto ownState = [&w](uint64_t states, const std::string& page) {
        w.untilRead(page + ": the own state (\"ls\")", "ls", states);
        expectOwnState(w, page, true);
    };
    ownState(asked + 1, "the own server's page");
    int own = 0;
    for (const Json::Value& c : coalitionState(w)["others"]) own += c["serverId"].asString() == "s1";
    w.expect("the own server's coalitions", static_cast<int64_t>(list->cells.size()), own);
    expectListRows(w, list, false, "the own server's page");
    w.say("the union tab opens the list: " + std::to_string(list->cells.size()) + " coalitions of the player's server");

    w.tap(list->worldButton);
    waitIdle(w, "the world page");
    w.expect("the world page's rows", static_cast<int64_t>(list->cells.size()), KtCoalitionLayer::kPageSize);
    expectListRows(w, list, true, "the world page");
    dragIntoView(w, list->list, list->nextItem, "the Next bar");
    w.tap(list->nextItem);
    waitIdle(w, "the next world page");
    const int all = static_cast<int>(coalitionState(w)["others"].size());
    w.expect("the second world page's rows", static_cast<int64_t>(list->cells.size()),
             all - KtCoalitionLayer::kPageSize);
    w.expectShows(Walker::byName(list->cells.at(0), "rank"), "the first row's rank", "Rank：21");
    expectListRows(w, list, true, "the next world page");
    w.say("the world page holds " + std::to_string(KtCoalitionLayer::kPageSize) + ", Next shows " +
          std::to_string(list->cells.size()) + " more from " + Walker::textOf(Walker::byName(list->cells[0], "rank")) +
          (list->nextItem->isEnabled() ? "" : ", Next greyed"));
    dragIntoView(w, list->list, list->prevItem, "the Prev bar");
    w.tap(list->prevItem);
    waitIdle(w, "the first world page");
    expectListRows(w, list, true, "the first world page again");
    uint64_t states = w.repliesRead("ls");
    w.tap(list->zoneButton);
    waitIdle(w, "the zone page");
    ownState(states, "the own server's page again");
    expectListRows(w, list, false, "the own server's page again");
    expectOwnState(w, "the own server's page again", true);

    // A search on the own server's page: the coalitions whose name holds the text.
    const std::string searched = "rows";
    w.type(list->searchBox, searched);
    states = w.repliesRead("ls");
    w.tap(list->searchButton);
    waitIdle(w, "the search result");
    ownState(states, "the search result");
    std::string found;
    int matches = 0;
    for (const Json::Value& c : coalitionState(w)["others"]) {
        if (c["serverId"].asString() != kt::services::coalition::kOwnServer) continue;
        if (c["name"].asString().find(searched) == std::string::npos) continue;
        if (matches++ == 0) found = c["serverName"].asString() + c["name"].asString();
    }
    w.expect("the coalitions found", static_cast<int64_t>(list->cells.size()), matches);
    expectListRows(w, list, false, "the search result");
    expectOwnState(w, "the search result", true);
    if (matches > 0) {
        w.expectShows(Walker::byName(list->cells.at(0), "name"), "the first coalition found", found);
        w.expectShows(Walker::byName(list->cells.at(0), "rank"), "the first result's number", "NO.1");
    }
    w.say("a search for \"" + searched + "\" (\"ll\" with the name) finds " + std::to_string(list->cells.size()) +
          (matches > 0 ? ": " + Walker::textOf(Walker::byName(list->cells.at(0), "name")) : std::string()));
    w.tap(list->zoneButton);
    waitIdle(w, "the zone page again");
    expectListRows(w, list, false, "the own server's page after the search");
    expectOwnState(w, "the own server's page after the search", true);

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
    states = w.repliesRead("ls");
    w.tap(founding->sureButton);
    waitQuestion(w, "50650");
    // The founding asks for the own state again: the new coalition and the master's duty.
    ownState(states, "the founding");
    w.expect("the coalition founded", coalitionState(w)["own"]["name"].asString(), kName);
    w.expect("the founding banners left", ReturnBaseData::instance()->getItemCount(47150), banners - 1);
    w.say("\"lc\" founds " + std::string(kName) + ": the popup closes, one banner used (" +
          std::to_string(banners - 1) + " left)");
    const uint64_t records = w.repliesRead("ln");
    const uint64_t notices = w.repliesRead("lo");
    const size_t noticesAsked = requestsRead(w, "lo");
    confirm(w, "50650");
    KTCoalitionMainInterfaceLayer* hall = nullptr;
    w.until("the coalition hub", [&] {
        hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
        return hall && idle();
    });
    // The new hub asks for the record and the notice: what the hub, the task board and the
    // details draw until the tasks move them.
    w.untilRead("the new hub's record (\"ln\")", "ln", records);
    expectRecordAsBuilt(w, "the new hub's record");
    w.frames(2);
    // The hub asks for its notice on its first visit of a session; a run started again after
    // a fault's re-login may find it asked already.
    if (!w.chaos() || requestsRead(w, "lo") > noticesAsked) {
        w.untilRead("the new hub's notice (\"lo\")", "lo", notices);
        w.frames(2);
        // A notice there is opens on the hub's first visit; none opens nothing.
        const std::string firstNotice = w.built("lo").str();
        w.expect("the notice on the hub's first visit", kt::json::stringAt(model()->notice, "message"), firstNotice);
        w.expect("the notice popup on the hub's first visit",
                 onPopups<KTCoalitionNoticeLayer>() ? "the notice shown" : "none",
                 firstNotice.empty() ? "none" : "the notice shown");
    }
    w.expectShows(Walker::byName(hall->scroll, "coalitionName"), "the hub's coalition",
                  std::string(kName) + "（Level1）");
    const Json::Value& mine = coalitionState(w)["own"];
    expectHub(w, hall);
    w.expect("the notice the hub asked for (\"lo\")", kt::json::stringAt(model()->notice, "message"),
             mine["notice"].asString());
    expectApplicationsAsBuilt(w, "the hub");
    w.say("the hub shows " + Walker::textOf(Walker::byName(hall->scroll, "coalitionName")) + ", " +
          Walker::textOf(Walker::byName(hall->scroll, "members")) + "; its first visit asked for the notice (empty)");

    w.tap(hall->noticeButton);
    KTCoalitionCreateNoticeLayer* editor = nullptr;
    w.until("the notice editor",
            [&] { return idle() && (editor = onPopups<KTCoalitionCreateNoticeLayer>()) != nullptr; });
    w.frames(30);
    // It opens with the notice the server holds (none yet).
    w.expectShows(editor->field, "the notice in the new editor", mine["notice"].asString());
    w.type(editor->textBox, kNotice);
    w.tap(editor->sendButton);
    waitIdle(w, "the notice stored");
    w.expect("the notice stored", mine["notice"].asString(), kNotice);
    w.expect("the notice kept", kt::json::stringAt(model()->notice, "message"), kNotice);
    w.say("the master writes the notice (\"lb\"): \"" + std::string(kNotice) + "\"");
    // Asked again ("lo"), the notice comes back in the master's editor, counted.
    w.until("the editor to close", [] { return onPopups<KTCoalitionCreateNoticeLayer>() == nullptr; });
    w.tap(hall->noticeButton);
    w.until("the notice editor again (\"lo\")",
            [&] { return idle() && (editor = onPopups<KTCoalitionCreateNoticeLayer>()) != nullptr; });
    w.frames(30);
    w.expectShows(editor->field, "the notice in the editor", mine["notice"].asString());
    expectCount(w, editor->counter, "the notice's length", std::to_string(mine["notice"].asString().size()));
    w.say("the notice button again (\"lo\"): the editor holds \"" + Walker::textOf(editor->field) + "\", " +
          Walker::textOf(editor->counter));
    w.tap(editor->closeBtn);
    w.until("the editor to close", [] { return onPopups<KTCoalitionCreateNoticeLayer>() == nullptr; });

    w.tap(hall->eventsButton);
    KtCoalitionEvents* log = nullptr;
    w.until("the event log", [&] { return (log = onTop<KtCoalitionEvents>()) != nullptr; });
    const int events = static_cast<int>(mine["events"].size());
    w.expect("the events listed", log->list->itemTotal, events);
    for (int i = 0; i < events; ++i) {
        engine::Node* row = Walker::byName(log->list, "row" + std::to_string(i));
        if (!row) w.fail(kExitStepMissed, "the event log's row " + std::to_string(i + 1));
        w.expectShows(Walker::byName(row, "text"), "event " + std::to_string(i + 1) + ", newest first",
                      mine["events"][events - 1 - i]["text"].asString());
    }
    // Each row's age runs from its event's time, which the client took as the server keeps it.
    w.expect("the events taken", kt::json::size(model()->eventList), events);
    for (int i = 0; i < events && i < kt::json::size(model()->eventList); ++i)
        w.expect("event " + std::to_string(i + 1) + "'s time",
                 kt::json::stringAt(kt::json::element(model()->eventList, i), "data"),
                 mine["events"][i]["data"].asString());
    engine::Node* top = Walker::byName(log->list, "row0");
    w.say("the event log (\"jm\") shows " + std::to_string(events) + " event(s), newest \"" +
          Walker::textOf(Walker::byName(top, "text")) + "\", " + Walker::textOf(top));
    w.tap(log->closeBtn);
    w.until("back in the hub", [] { return onTop<KtCoalitionEvents>() == nullptr; });

    w.tap(hall->interiorButton);
    KtCoalitionTask* board = nullptr;
    w.until("the task board", [&] { return (board = onTop<KtCoalitionTask>()) != nullptr && idle(); });
    expectBoardTaken(w, "the task board");
    const int before = kt::json::intAt(model()->selfInfo, "personalRes");
    const uint64_t ran = w.repliesRead("je");
    w.tap(Walker::byName(board->cells.at(0), "execute"));
    // The run the client took opens the roulette as it is read; one it refused opens nothing.
    w.untilRead("the run's answer (\"je\")", "je", ran);
    w.frames(2);
    w.expect("the screen the run opens", onPopups<KTTaskRewardLayer>() ? "the reward roulette" : "none",
             w.built("je").status() == 0 ? "the reward roulette" : "none");
    KTTaskRewardLayer* roulette = nullptr;
    w.until("the reward roulette", [&] { return (roulette = onPopups<KTTaskRewardLayer>()) != nullptr; });
    expectChildRunAsBuilt(w, board);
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

    const int personalBefore = coalitionState(w)["personalRes"].asInt();
    const int silverBefore = w.world().player.silver;
    w.tap(board->oneKeyButton);
    const uint64_t completed = w.repliesRead("ja");
    confirm(w, "330");
    // The completion the client took opens the reward popup as it is read; one it refused
    // opens nothing.
    w.untilRead("the completion's answer (\"ja\")", "ja", completed);
    w.frames(2);
    w.expect("the screen the completion opens", onPopups<KTUnionTaskRewardLayer>() ? "the reward popup" : "none",
             w.built("ja").status() == 0 ? "the reward popup" : "none");
    KTUnionTaskRewardLayer* reward = nullptr;
    w.until("the task reward popup", [&] { return (reward = onPopups<KTUnionTaskRewardLayer>()) != nullptr; });
    expectAllDoneAsBuilt(w, board);
    const int gained = coalitionState(w)["personalRes"].asInt() - personalBefore;
    w.expectShows(Walker::byName(reward->scroll, "personalRes"), "the reward's personal resources",
                  tip(51397) + " " + std::to_string(gained));
    w.expectShows(Walker::byName(reward->scroll, "silver"), "the reward's silver",
                  std::to_string(w.world().player.silver - silverBefore));
    w.expect("the personal resources", kt::json::intAt(model()->selfInfo, "personalRes"),
             coalitionState(w)["personalRes"].asInt());
    w.say("the rest is completed at once (\"ja\", VIP " + std::to_string(ReturnBaseData::instance()->getvip_level()) +
          "): the reward popup shows " + std::to_string(gained) + " personal resources and " +
          std::to_string(kt::json::intAt(model()->taskResult, "silver_get")) + " silver (personal resources " +
          std::to_string(before) + " -> " + std::to_string(kt::json::intAt(model()->selfInfo, "personalRes")) + ")");
    w.frames(30);
    w.tap(reward->claimButton);
    w.until("the reward popup to close", [] { return onPopups<KTUnionTaskRewardLayer>() == nullptr; });
    walkTaskBoardRest(w, board);
    expectOwnState(w, "after the tasks", false);
    w.tap(board->closeBtn);
    w.until("back in the hub", [] { return onTop<KtCoalitionTask>() == nullptr; });
    walkCooldownReset(w, hall);

    w.tap(hall->shopButton);
    KTCoalitionShopLayer* shop = nullptr;
    w.until("the coalition shop", [&] { return (shop = onTop<KTCoalitionShopLayer>()) != nullptr && idle(); });
    const int res = kt::json::intAt(model()->selfInfo, "personalRes");
    const int stack = ReturnBaseData::instance()->getItemCount(kt::services::coalition::kShop[0].item);
    w.tap(shop->buttons.at(0).button);
    MyAlertView* question = waitQuestion(w, "0");
    w.expectIn("the first entry's price", question->getMessages().front(),
               std::to_string(kt::services::coalition::kShop[0].cost));
    w.say("the question: " + question->getMessages().front());
    w.tap(question->getConfirmButton());
    waitIdle(w, "the exchange");
    const int left = coalitionState(w)["personalRes"].asInt();
    w.expectShows(shop->personalResLabel, "the personal resources after the exchange",
                  KTStatic::shared()->getTipByID(51397) + ": " + std::to_string(left));
    w.expect("the entry cooling", shop->itemState(0), KTCoalitionShopLayer::kCooling);
    // Its cool-down counts from the exchange's time: the one the server keeps.
    w.expect("the exchange's time", kt::json::toInt(kt::json::element(model()->shopTimes, 0)),
             coalitionState(w)["shopTimes"]["0"].asInt());
    // What it bought joins its stack in the bag (the task rewards brought the first).
    Built xn = w.built("xn");
    xn.skip(7);
    for (int heroes = xn.i32(), i = 0; i < heroes && xn.ok(); ++i) xn.skip(4);
    const int things = xn.i32();
    w.expect("the things bought", things, 1);
    xn.skip(2);
    const int bought = xn.i32();
    w.expect("the bought thing's kind", bought, kt::services::coalition::kShop[0].item);
    w.expect("the bought thing's stack", ReturnBaseData::instance()->getItemCount(bought), stack + xn.i32());
    w.say("the shop's first entry is bought (\"xn\"): personal resources " + std::to_string(res) + " -> " +
          std::to_string(left) + ", the entry cools down for " + Walker::textOf(shop->buttons[0].text));
    w.tap(shop->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitionShopLayer>() == nullptr; });

    expectOwnState(w, "after the shop", false);
    walkCoalitionManage(w, hall);
    waitIdle(w, "the hub redrawn");
    expectRecordShown(w, hall);
    expectOwnState(w, "after the management", false);
    w.say("the hub shows " + Walker::textOf(Walker::byName(hall->scroll, "totalRes")) + ", " +
          Walker::textOf(Walker::byName(hall->scroll, "viceMaster")) + ", " +
          Walker::textOf(Walker::byName(hall->scroll, "members")));
    backToVillage(w);
    w.say("back in the village");
    walkCoalitionBattles(w);
}

}  // namespace

void addCoalitionWalk(WalkTable& table) {
    table.addOnce("coalition", walkCoalition, "the coalition it founds stays founded");
}

}  // namespace kt::walks
