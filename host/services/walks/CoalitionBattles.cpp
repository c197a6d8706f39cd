// The coalition's battles, as the master of the coalition the coalition walk founded: the
// hub's wars button opens the battle entrance; its defence list ("jd") sets a member to
// defend the first position ("lq", then "lp"); its attack button lists the targets ("lf",
// with their scores "l8"), searched by name and refreshed back to all once the refresh's
// lock is over; one is previewed and challenged ("lk"), the positions open ("lj"), the
// first is attacked to its battle result ("lz") and the attack is given up ("lh", its
// result "l0"); the stamina left is spent on challenges given up at once, and bought back
// with gold from the preview ("l#"). Every value is checked against the embedded answers (answers/Coalition.cpp).
#include "host/services/walks/CoalitionBattles.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkPreview.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "host/services/Answers.h"
#include "host/services/answers/CoalitionWorld.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

// Goes back to the village first, so the union tab is tapped from a known screen, then waits until
// the main screen is the coalition's hub, running and idle. The hub is checked against the server
// before it is returned, so a caller starts from a hub known to show the server's state. The
// pointer is a plain one and lasts no longer than that hub stays the main screen.
KTCoalitionMainInterfaceLayer* openHub(Walker& w) {
    constexpr int kUnionTab = 5;
    ScreenUI* hub = ScreenUI::existing();
    backToVillage(w);
    w.tap(hub->getTabItem(kUnionTab));
    KTCoalitionMainInterfaceLayer* hall = nullptr;
    // The cast gives null while another screen is still the main one, so the wait passes over the
    // screen being left. Running and idle are asked for as well, because a hub can already be in
    // place while its reply is outstanding.
    w.until("the coalition hub", [&] {
        hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
        return idle() && hall && hall->isRunning();
    });
    w.frames(2);
    // Found again: a reply written twice puts a new hub in the place of the one found.
    hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
    // The second lookup may find another screen in place of the hub, and the cast then gives null.
    // Stopping here keeps the checks below from reading through a null hub.
    if (!hall) w.fail(kExitStepMissed, "the coalition hub");
    // The tab asked for the record ("ln") again: the hub draws it, and the rest of it is
    // what the details, the ranking's mark and the battle entrance draw from later.
    expectHub(w, hall);
    expectRecordAsBuilt(w, "the hub's record");
    return hall;
}

// Reads the last "ln" answer field by field and compares each with what the client's model holds
// under the same key. An empty answer or one with a status other than 0 carries no record to
// compare, so nothing is checked then. The words in "when" go in front of each key to tell which
// step a mismatch belongs to.
void expectRecordAsBuilt(Walker& w, const std::string& when) {
    Built ln = w.built("ln");
    if (ln.empty() || ln.status() != 0) return;
    const Json::Value& held = ReturnCoalitionData::shared()->coalitionInfo;
    // The order of this table is the order the fields are read from the answer. A field left out,
    // moved or given the wrong "text" flag shifts the reads after it, and the later keys would
    // then be compared with their neighbours' values.
    static const struct {
        const char* key;
        bool text;
    } kFields[] = {{"factionId", false},
                   {"factionName", true},
                   {"factionLv", false},
                   {"factionMaster", true},
                   {"factionViceMaster", true},
                   {"factionCaptainCnt", false},
                   {"factionViceCaptainCnt", false},
                   {"factionMemberCnt", false},
                   {"factionTotalRes", false},
                   {"factionProtectRes", false},
                   {"factionStatminaCnt", false},
                   {"factionStatminaRecoverTime", false},
                   {"factionAllocateResTime", false},
                   {"factionIsopenBoss", false},
                   {"factionBossBeginTime", false}};
    for (const auto& f : kFields) {
        const std::string what = when + ": " + f.key;
        // The flag picks both how the held value is taken and how the answer is read. Each pass
        // makes exactly one read, which brings the answer to the next key.
        if (f.text) {
            w.expect(what, kt::json::stringAt(held, f.key), ln.str());
        } else {
            w.expect(what, kt::json::intAt(held, f.key), ln.i32());
        }
    }
}

namespace {

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
// A reference into the server's live state, not a copy. What is read through it after a request is
// the state after that request, so callers copy a number first when they need the value from
// before.
const Json::Value& coalitionState(Walker& w) { return w.world().features["coalition"]; }
std::string text(engine::Node* root, const std::string& name) { return Walker::textOf(Walker::byName(root, name)); }
// A node that is missing and one that is hidden both count as not shown, so a caller can ask for a
// mark that may not have been built.
bool shown(engine::Node* root, const std::string& name) {
    engine::Node* n = Walker::byName(root, name);
    return n && n->isVisible();
}

// Enters through openHub, so the hub and its record have been checked before the wars button is
// tapped. The stamina label is then compared with the server's stamina over the limit from the
// "union" configuration: 3 points under a limit of 5 must read "3/5".
KTCoalitionBattleEntranceLayer* openEntrance(Walker& w) {
    KTCoalitionMainInterfaceLayer* hall = openHub(w);
    w.tap(hall->warsButton);
    KTCoalitionBattleEntranceLayer* entrance = nullptr;
    w.until("the battle entrance", [&] { return (entrance = onTop<KTCoalitionBattleEntranceLayer>()) != nullptr; });
    const Json::Value& own = coalitionState(w)["own"];
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("union"), "fighttimeslimit");
    w.expectShows(entrance->staminaLabel, "the fight stamina",
                  std::to_string(own["stamina"].asInt()) + "/" + std::to_string(limit));
    w.say("the hub's wars button opens the battle entrance: fight stamina " + Walker::textOf(entrance->staminaLabel) +
          ", " + Walker::textOf(entrance->defenceCountLabel) + " defence positions");
    return entrance;
}

// The defence positions against the last answer of the code ("jd", or "lp" after a choice)
// as built: each held one shows its defender's name and level; the ids and heroes are what
// the choices go by.
void expectDefenceAsBuilt(Walker& w, KTCoalitionDefLayer* defence, const char* code, const std::string& when) {
    // Takes the last answer for the given code, so it has to run before another answer of that
    // code arrives. The first number is the count of positions, and the positions follow one after
    // another.
    Built answer = w.built(code);
    const int places = answer.i32();
    w.expect(when + ": the positions", kt::json::size(model()->defenceList), places);
    // Bounded by the answer and by the client's list, so a list of the wrong length is reported by
    // the count above and the loop still stays inside both.
    for (int i = 0; i < places && i < kt::json::size(model()->defenceList); ++i) {
        const Json::Value& held = kt::json::element(model()->defenceList, i);
        const std::string what = when + ": position " + std::to_string(i + 1) + "'s ";
        // One value at the head of each position is passed over unchecked. It still has to be
        // skipped, or the id and what follows would be read one place too early.
        answer.skip(1);
        const int id = answer.i32();
        const std::string name = answer.str();
        const int level = answer.i32();
        w.expect(what + "defender", kt::json::intAt(held, "id"), id);
        w.expect(what + "defender's name taken", kt::json::stringAt(held, "name"), name);
        engine::Node* row = Walker::byName(defence, "position" + std::to_string(i));
        if (!row) w.fail(kExitStepMissed, what + "row");
        // An id of 0 marks a position without a defender. Its name label is not compared then,
        // while the id and the name in the model still are.
        if (id != 0) w.expectShows(Walker::byName(row, "defender"), what + "name", name);
        engine::Node* shownLevel = Walker::byName(row, "level");
        // Level 12 must read "Lv: 12", and level 0 must read as empty. A row without a level label
        // counts as empty too, so a vacant position may leave the label out.
        w.expect(what + "level", shownLevel ? Walker::textOf(shownLevel) : std::string(),
                 level != 0 ? "Lv: " + std::to_string(level) : std::string());
        const int heroes = answer.i32();
        const Json::Value& taken = kt::json::member(held, "heros");
        w.expect(what + "heroes", kt::json::size(taken), heroes);
        // Runs over the answer's count and not the client's, so the hero ids are read to the end
        // and the next position starts at the right place even when the client's list is shorter.
        for (int h = 0; h < heroes; ++h)
            w.expect(what + "hero " + std::to_string(h + 1), kt::json::toInt(kt::json::element(taken, h)),
                     answer.i32());
    }
}

// Starts with the entrance on top and ends there again. The defence list is checked twice: against
// "jd" when it opens and against "lp" after the choice. In between, the member list asked for by
// the change button is compared with the server.
void setDefender(Walker& w, KTCoalitionBattleEntranceLayer* entrance) {
    w.tap(entrance->defenceButton);
    KTCoalitionDefLayer* defence = nullptr;
    w.until("the defence list", [&] { return (defence = onTop<KTCoalitionDefLayer>()) != nullptr && idle(); });
    // The rows are counted against the label on the entrance beneath. The number is parsed from
    // the front of that label, so the label has to begin with digits.
    w.expect("the defence positions", static_cast<int64_t>(defence->defenders.size()),
             std::stoll(Walker::textOf(entrance->defenceCountLabel)));
    expectDefenceAsBuilt(w, defence, "jd", "the defence list");
    w.say("the defence list (\"jd\") shows " + std::to_string(defence->defenders.size()) +
          " positions, the first: " + text(Walker::byName(defence, "position0"), "number") + " " +
          text(Walker::byName(defence, "position0"), "defender"));

    // Taken before the tap, as the mark that tells the answer to this tap from member lists read
    // earlier in the walk.
    const uint64_t lists = w.repliesRead("lq");
    w.tap(Walker::byName(Walker::byName(defence, "position0"), "change"));
    // The members the client took open the choice as they are read; a list it refused opens
    // nothing.
    w.untilRead("the member list's answer (\"lq\")", "lq", lists);
    w.frames(2);
    // Both sides are put into the same words, so one comparison covers two cases: a list with
    // status 0 must have opened the choice, and a refused one must have opened nothing. The wait
    // below then needs the choice itself, so the walk goes on with an accepted list.
    w.expect("the screen the change button opens", onTop<KTCoalitionSetDefPosLayer>() ? "the defender choice" : "none",
             w.built("lq").status() == 0 ? "the defender choice" : "none");
    KTCoalitionSetDefPosLayer* chooser = nullptr;
    w.until("the defender choice", [&] { return (chooser = onTop<KTCoalitionSetDefPosLayer>()) != nullptr; });
    const Json::Value& own = coalitionState(w)["own"];
    w.expect("the members to choose from", chooser->rowCount, static_cast<int64_t>(own["members"].size()));
    // The member list's answer counts the members and the resources again: the hub beneath
    // redraws them.
    auto* hall = dynamic_cast<KTCoalitionMainInterfaceLayer*>(ScreenUI::existing()->getMainScreen());
    if (!hall) w.fail(kExitStepMissed, "the coalition hub beneath the defence");
    // The hub is not on top here but still the main screen beneath the defence layers, so its
    // labels can be compared without closing anything.
    expectHub(w, hall);
    expectMembersTaken(w, "the defender choice");
    engine::Node* first = Walker::byName(chooser, "member1");
    w.say("its change button asks for the members (\"lq\"): " + std::to_string(chooser->rowCount) +
          " to choose from for " + text(chooser, "slot") + ", duty 1 first: " + text(first, "name"));
    auto* choose = Walker::byName(first, "choose");
    // The button's tag carries the id of the member it stands for. It is read before the tap,
    // because the tap closes the choice and its rows go with it.
    const int member = choose ? choose->getTag() : 0;
    w.tap(choose);
    // Compared with the same pointer as before: the choice must close over the list that opened
    // it, and a new defence list would not do.
    w.until("the choice to close", [&] { return onTop<KTCoalitionDefLayer>() == defence && idle(); });
    // The server's first position must now hold the id taken from the tapped button. This ties the
    // row that was tapped to the member that was stored, which the list's own text could not
    // prove.
    w.expect("the server's first defender", own["defence"][0].asInt(), member);
    w.expect("the defence positions after the choice", static_cast<int64_t>(defence->defenders.size()),
             kt::services::coalition::levelRule(own).defs);
    expectDefenceAsBuilt(w, defence, "lp", "the defence list after the choice");
    engine::Node* row = Walker::byName(defence, "position0");
    w.say("\"lp\" sets " + text(row, "defender") + " (" + text(row, "level") +
          ") to defend position 1: the choice closes and the list shows it");
    w.tap(defence->closeBtn);
    w.until("back in the entrance", [&] { return onTop<KTCoalitionBattleEntranceLayer>() == entrance; });
}

// Every target row against the last "lf" answer as the server built it; the first target's
// id and server, which the challenge sends back.
struct Target {
    // Stays 0, with an empty server, when the answer lists no targets.
    int id = 0;
    std::string server;
};
Target expectTargetRows(Walker& w, KTCoalitionAtkLayer* list, const std::string& when) {
    // The last "lf" answer is the one compared, so a search or a refresh needs a call of its own,
    // made with the list that its answer opened.
    Built lf = w.built("lf");
    const int rows = lf.i32();
    w.expect(when + ": the targets", static_cast<int64_t>(list->cells.size()), rows);
    Target first;
    for (int i = 0; i < rows && i < static_cast<int>(list->cells.size()); ++i) {
        // The values of a row are read in the order they were written, and one is passed over.
        // Each has to be taken, checked or not, or the next row would begin in the wrong place.
        lf.skip(1);
        const std::string server = lf.str();
        const int id = lf.i32();
        const std::string name = lf.str();
        const int level = lf.i32();
        const int members = lf.i32();
        const std::string creator = lf.str();
        const std::string serverId = lf.str();
        if (i == 0) first = {id, serverId};
        w.expect(when + ": target " + std::to_string(i + 1) + "'s id",
                 kt::json::intAt(kt::json::element(model()->attackTargets, i), "factionId"), id);
        // Not shown, but the server the challenge names with the target.
        w.expect(when + ": target " + std::to_string(i + 1) + "'s server id",
                 kt::json::stringAt(kt::json::element(model()->attackTargets, i), "serverid"), serverId);
        engine::Node* cell = list->cells[static_cast<size_t>(i)];
        const std::string what = when + ": target " + std::to_string(i + 1) + "'s ";
        // The label joins the server's text and the name without a space: a server text "S2." and
        // a name "Bears" must read "S2.Bears".
        w.expectShows(Walker::byName(cell, "name"), what + "name", server + name);
        w.expectShows(Walker::byName(cell, "level"), what + "level", "Lv" + std::to_string(level));
        w.expectShows(Walker::byName(cell, "members"), what + "members", "成    员：" + std::to_string(members));
        w.expectShows(Walker::byName(cell, "creator"), what + "master", "军    长：" + creator);
    }
    return first;
}

// The challenge's answer ("lk"): the battle the server opened is on the target the list
// named, and the stamina and its recovery time the client keeps are the server's.
void expectChallengeTaken(Walker& w, const Target& target) {
    // Meant for the moment after a challenge, while its battle is still open: a retreat removes
    // the battle, and its target could no longer be read.
    const Json::Value& own = coalitionState(w)["own"];
    const Json::Value& battle = coalitionState(w)["battle"];
    w.expect("the target challenged on the server", battle["target"].asInt(), target.id);
    w.expect("the target's server on the server", battle["server"].asString(), target.server);
    w.expect("the stamina the client keeps", kt::json::intAt(model()->coalitionInfo, "factionStatminaCnt"),
             own["stamina"].asInt());
    w.expect("the stamina's recovery time", kt::json::intAt(model()->coalitionInfo, "factionStatminaRecoverTime"),
             own["recovered"].asInt());
}

// A search by name (a new list of the coalitions whose name holds it, "lf"), then, once
// its lock is over, the refresh back to every target.
KTCoalitionAtkLayer* searchThenRefresh(Walker& w, KTCoalitionAtkLayer* list, int targets) {
    // The search is part of a name, so the expected count is worked out from the server's
    // coalitions. The comparison minds upper and lower case: a coalition called "Bears" counts,
    // one called "EARS" does not. Those whose server id is "s1" are left out, as they are in the
    // full list of targets.
    const std::string searched = "ears";
    int matches = 0;
    for (const Json::Value& c : coalitionState(w)["others"])
        matches += c["serverId"].asString() != "s1" && c["name"].asString().find(searched) != std::string::npos;
    w.frames(30);
    w.type(list->searchBox, searched);
    w.tap(list->searchButton);
    // Each answer closes the list and opens a new one; the old one is held meanwhile, so
    // the new one cannot take its place in memory and look the same.
    const auto next = [&w](KTCoalitionAtkLayer* old, const std::string& what) {
        const engine::RefPtr<KTCoalitionAtkLayer> held(old);
        KTCoalitionAtkLayer* fresh = nullptr;
        // Three things must hold at once: a target list is on top, it is not the one held, and
        // nothing is under way. Without the second, the wait could end at once on the list that is
        // about to close.
        w.until(what, [&] {
            fresh = onTop<KTCoalitionAtkLayer>();
            return fresh && fresh != held.get() && idle();
        });
        return fresh;
    };
    KTCoalitionAtkLayer* found = next(list, "the targets found");
    w.expect("the targets found", static_cast<int64_t>(found->cells.size()), matches);
    expectTargetRows(w, found, "the targets found");
    // The first name is added to the message when there is one. Asking an empty list for its first
    // cell would throw.
    w.say("a search for \"" + searched + "\" (\"lf\" with the name) lists " + std::to_string(found->cells.size()) +
          (found->cells.empty() ? std::string() : ": " + text(found->cells.at(0), "name")));
    w.until(
        "the refresh to open", [&] { return found->refreshButton->isTouchEnabled(); }, 10);
    w.tap(found->refreshButton);
    // The list of the search is the old one now. Its answer closes it, so what follows uses the
    // new list.
    KTCoalitionAtkLayer* all = next(found, "the targets refreshed");
    w.expect("the targets after the refresh", static_cast<int64_t>(all->cells.size()), targets);
    w.say("the refresh, open after its lock, lists all " + std::to_string(all->cells.size()) + " targets again");
    // The caller must go on with this list: the one passed in was closed by the search and the one
    // found by the refresh.
    return all;
}

// An officer gives the position attack up ("lh"): the server ends the battle as lost and
// its result ("l0") costs the coalition resources.
void retreat(Walker& w, KTCoalitionAtkSoldiers* positions) {
    // Read through the live state, so the resources from before are copied out before the tap. The
    // positions must be on top, with a battle open on the server.
    const Json::Value& own = coalitionState(w)["own"];
    const int before = own["total"].asInt();
    w.tap(Walker::byName(positions, "retreat"));
    confirm(w, "50646");
    // The result is waited for before the positions are seen to close, and is left open while the
    // server and the client are compared. Its text is copied before the button below dismisses it.
    MyAlertView* result = waitQuestion(w, "alert");
    w.until("the positions to close", [] { return onTop<KTCoalitionAtkSoldiers>() == nullptr; });
    // A battle that is over is no longer an object in the server's state. The walk uses the same
    // test later to decide whether there is still something to give up.
    w.expect("the battle on the server", coalitionState(w)["battle"].isObject(), false);
    w.expect("the coalition's resources", kt::json::intAt(model()->coalitionInfo, "factionTotalRes"),
             own["total"].asInt());
    const std::string said = result->getMessages().front();
    // The text must name the difference: with 5000 before and 4900 after, it must contain "100".
    w.expectIn("the resources lost", said, std::to_string(before - own["total"].asInt()));
    w.say("the retreat (\"lh\") ends the battle as lost: \"" + said + "\", resources " + std::to_string(before) +
          " -> " + std::to_string(own["total"].asInt()));
    w.tap(result->getConfirmButton());
}

// Goes from the entrance to the open positions: target list, search and refresh, preview,
// challenge. It needs at least one point of stamina and one target, and returns the positions with
// a battle open on the server, ready for attackFirst or retreat.
KTCoalitionAtkSoldiers* challenge(Walker& w, KTCoalitionBattleEntranceLayer* entrance) {
    w.tap(entrance->attackButton);
    KTCoalitionAtkLayer* list = nullptr;
    w.until("the target list", [&] { return (list = onTop<KTCoalitionAtkLayer>()) != nullptr && idle(); });
    int targets = 0;
    // Coalitions with the server id "s1" are not offered as targets, so the count leaves them out.
    // Each comparison adds 1 or 0.
    for (const Json::Value& c : coalitionState(w)["others"]) targets += c["serverId"].asString() != "s1";
    w.expect("the targets", static_cast<int64_t>(list->cells.size()), targets);
    expectTargetRows(w, list, "the target list");
    list = searchThenRefresh(w, list, targets);
    // Read again after the refresh, because the challenge is made from this list and its first
    // row. The target from the list opened first would belong to an older answer.
    const Target target = expectTargetRows(w, list, "the targets refreshed");
    const Json::Value& first = kt::json::element(model()->attackTargets, 0);
    // Looked up on the server by the id of the first target the client holds, so the tier and the
    // preview are checked against the server's score and not against the client's own copy. It
    // stays 0 if no coalition has that id.
    int score = 0;
    for (const Json::Value& c : coalitionState(w)["others"]) {
        if (c["id"].asInt() == kt::json::intAt(first, "factionId")) score = c["score"].asInt();
    }
    const Json::Value& words = KTStatic::shared()->getGameBaseJson("fjtx");
    // The score is not shown as a number in the list: it is turned into a place in the "fjtx" word
    // table, and the word found there is what the row must read.
    const std::string word = kt::json::toString(kt::json::element(words, KTCoalitionAtkLayer::getInforIndex(score)));
    engine::Node* cell = list->cells.at(0);
    // The scores ("l8") follow the list in a push of their own.
    w.expectSoon(
        "the first target's tier", [cell] { return Walker::textOf(Walker::byName(cell, "tier")); },
        [word] { return word; });
    w.say("the attack button lists the targets (\"lf\"): " + std::to_string(targets) + " coalitions, the first " +
          text(cell, "name") + " " + text(cell, "level") + ", its score " + std::to_string(score) + " reads \"" + word +
          "\" (\"l8\")");

    w.tap(Walker::byName(cell, "challenge"));
    KTCoalitionAtkPreview* preview = nullptr;
    w.until("the preview", [&] { return (preview = onPopups<KTCoalitionAtkPreview>()) != nullptr; });
    w.frames(30);
    w.expectShows(Walker::byName(preview, "winValue"), "the score a win takes", "+" + std::to_string(score));
    w.say("the preview: " + text(preview, "ownSide") + " against " + text(preview, "targetSide") + ", a win takes " +
          text(preview, "winValue") + ", a loss " + text(preview, "lossValue"));

    // Copied before the tap, since the challenge lowers the value in the live state. With 3 points
    // before, the check below expects 2.
    const int stamina = coalitionState(w)["own"]["stamina"].asInt();
    w.tap(Walker::byName(preview, "challenge"));
    KTCoalitionAtkSoldiers* positions = nullptr;
    // The positions may already be on top while the preview is still on its way out, so the wait
    // asks for both, and for the replies to have settled.
    w.until("the positions", [&] {
        positions = onTop<KTCoalitionAtkSoldiers>();
        return positions && idle() && onPopups<KTCoalitionAtkPreview>() == nullptr;
    });
    const Json::Value& own = coalitionState(w)["own"];
    w.expect("the stamina left", own["stamina"].asInt(), stamina - 1);
    expectChallengeTaken(w, target);
    const Json::Value& battle = coalitionState(w)["battle"];
    // The cells are counted against the defenders of the battle the server has just opened, so
    // this has to come after the challenge and before the battle ends.
    w.expect("the positions", static_cast<int64_t>(positions->cells.size()),
             static_cast<int64_t>(battle["defenders"].size()));
    w.say("the challenge (\"lk\") spends a point of stamina (" + std::to_string(own["stamina"].asInt()) +
          " left); preview and list close and the positions open (\"lj\"): " + std::to_string(positions->cells.size()) +
          " positions, " + Walker::textOf(positions->progressLabel));
    return positions;
}

// Expects a battle just opened with no position taken yet, since the number of positions held is
// compared with 1 or 0. It ends on the same positions screen, and the caller decides from the
// server's state whether the battle goes on.
void attackFirst(Walker& w, KTCoalitionAtkSoldiers* positions) {
    engine::Node* cell = positions->cells.at(0);
    // Copied before the fight, because a won cell shows its new holder and the message at the end
    // still names the defender who was beaten.
    const std::string defender = text(cell, "defender");
    const uint64_t fights = w.repliesRead("lz");
    w.tap(Walker::byName(cell, "attack"));
    // The fight the client took, as it is read: after the result, the position, two spare
    // ints, the energy, the stamina and the win.
    expectAnsweredFightAsBuilt(w, "lz", fights, 7, "the position fight");
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the battle result", [&] { return (result = onPopups<KeltoWarsResultLayer>()) != nullptr; }, 120);
    // The client's own verdict is checked against the server: a win must leave one position held
    // there, a loss none. The stamp and the holder's name below follow the same verdict.
    const bool won = ReturnWarsProcessData::shared()->isLastFightWin();
    const Json::Value& battle = coalitionState(w)["battle"];
    w.expect("the position held", static_cast<int64_t>(battle["held"].size()), won ? 1 : 0);
    // Visible alone is not enough: the button must also have a position to the right of 0 before
    // it is tapped, so the tap waits until it has been moved into place.
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    // The same positions object must be on top again. The cell found before the fight is read
    // below, and it belongs to that object.
    w.until("back on the positions", [&] {
        return onPopups<KeltoWarsResultLayer>() == nullptr && onTop<KTCoalitionAtkSoldiers>() == positions;
    });
    // Compared both ways: after a loss the stamp must be hidden or absent. The holder's name is
    // looked at after a win, when it must be the player's.
    w.expect("the stamp", shown(cell, "stamp"), won);
    const std::string holder = won ? text(cell, "holder") : std::string();
    if (won) w.expect("the holder", holder, ReturnBaseData::instance()->getPlayerName());
    w.say("position 1 is attacked (\"lz\"): the fight against " + defender + " is " + (won ? "won" : "lost") +
          (won ? ", the cell shows the stamp and " + holder : std::string()) + ", " +
          Walker::textOf(positions->progressLabel));
}

// The target list's first target previewed, from the entrance's attack button.
KTCoalitionAtkPreview* previewFirst(Walker& w, KTCoalitionBattleEntranceLayer* entrance, KTCoalitionAtkLayer*& list,
                                    Target& target) {
    // Hands back three things: the preview as the result, the list beneath it and its first target
    // through the two references. The caller needs the list to close it later and the target to
    // check the challenge. The rows are compared before the preview covers them.
    w.tap(entrance->attackButton);
    w.until("the target list", [&] { return (list = onTop<KTCoalitionAtkLayer>()) != nullptr && idle(); });
    target = expectTargetRows(w, list, "the target list");
    w.tap(Walker::byName(list->cells.at(0), "challenge"));
    KTCoalitionAtkPreview* preview = nullptr;
    w.until("the preview", [&] { return (preview = onPopups<KTCoalitionAtkPreview>()) != nullptr; });
    w.frames(30);
    return preview;
}

// The stamina spent by challenges given up at once, until none is left; then the
// preview's challenge offers to buy it back with gold ("l#").
void buyStamina(Walker& w, KTCoalitionBattleEntranceLayer* entrance) {
    // Kept as a reference, so the loop's condition sees the stamina fall after each challenge. A
    // copy would keep its first value and the loop would not end.
    const Json::Value& own = coalitionState(w)["own"];
    // Each round opens the list afresh, challenges and retreats, and so costs a point of stamina
    // and some resources. With 2 points left it runs twice, with none it is passed over. The
    // retreat also closes the battle, so the next round starts from the entrance with none open.
    while (own["stamina"].asInt() > 0) {
        KTCoalitionAtkLayer* list = nullptr;
        Target target;
        KTCoalitionAtkPreview* preview = previewFirst(w, entrance, list, target);
        w.tap(Walker::byName(preview, "challenge"));
        KTCoalitionAtkSoldiers* positions = nullptr;
        w.until("the positions", [&] {
            positions = onTop<KTCoalitionAtkSoldiers>();
            return positions && idle() && onPopups<KTCoalitionAtkPreview>() == nullptr;
        });
        expectChallengeTaken(w, target);
        retreat(w, positions);
        w.until("back in the entrance", [&] { return onTop<KTCoalitionBattleEntranceLayer>() == entrance; });
    }
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("union"), "fighttimeslimit");
    w.expectShows(entrance->staminaLabel, "the fight stamina spent", "0/" + std::to_string(limit));
    KTCoalitionAtkLayer* list = nullptr;
    Target target;
    // The same path as in the loop, but with no stamina left. The challenge button now leads to a
    // question in place of the positions, so the preview and the list stay open beneath it.
    KTCoalitionAtkPreview* preview = previewFirst(w, entrance, list, target);
    // Copied before the purchase. The price is then checked three ways: in the question's text, as
    // the fall in the server's gold, and in the gold the client keeps.
    const int gold = w.world().player.gold;
    w.tap(Walker::byName(preview, "challenge"));
    MyAlertView* ask = waitQuestion(w, "50599");
    // Copied before the confirm button is tapped, as the message at the end quotes it after the
    // question has gone.
    const std::string asked = ask->getMessages().empty() ? std::string() : ask->getMessages().front();
    w.expectIn("the stamina's price", asked, std::to_string(kt::services::coalition::kStaminaCost));
    w.tap(ask->getConfirmButton());
    // Being idle is not proof of a purchase, so the wait also asks for stamina on the server,
    // which was 0 when the question came up.
    w.until("the stamina bought (\"l#\")", [&] { return idle() && own["stamina"].asInt() > 0; });
    w.expect("the gold the stamina took", gold - w.world().player.gold, kt::services::coalition::kStaminaCost);
    w.expect("the gold after the purchase", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.expectShows(entrance->staminaLabel, "the fight stamina bought",
                  std::to_string(own["stamina"].asInt()) + "/" + std::to_string(limit));
    w.say("with no stamina left the challenge asks \"" + asked + "\": \"l#\" buys " +
          Walker::textOf(entrance->staminaLabel) + " for " + std::to_string(gold - w.world().player.gold) + " gold");
    w.frames(30);
    // A tap near the corner of the screen closes the preview. It has to go first, because it lies
    // over the list whose close button is tapped next.
    w.tapAt(engine::Vec2(5, 5));
    w.until("the preview to close", [] { return onPopups<KTCoalitionAtkPreview>() == nullptr; });
    w.tap(list->closeBtn);
    w.until("back in the entrance", [&] { return onTop<KTCoalitionBattleEntranceLayer>() == entrance; });
}

}  // namespace

// The toasts on the root layer, oldest first.
std::vector<std::string> toasts(Walker& w) {
    // Looks at the root's children and at their children, no deeper, and gathers the texts in the
    // order of the nodes. Callers take this list before an action, so the toasts that were already
    // there can be told from the new ones.
    std::vector<std::string> shown;
    for (engine::Node* c : w.root()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(c)) shown.push_back(n->getTextLabel()->getString());
        for (engine::Node* g : c->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(g)) shown.push_back(n->getTextLabel()->getString());
    }
    return shown;
}

// Finds the amount a tip was filled in with by cutting the tip at "@1" and matching the two ends
// against the toasts. For a tip "Got @1 gold" the toast "Got 250 gold" gives "250". The answer is
// "none" when the tip has no mark or when no new toast fits it.
std::string toastAmount(Walker& w, int tip, const std::vector<std::string>& before) {
    const std::string text = KTStatic::shared()->getTipByID(tip);
    const size_t mark = text.find("@1");
    if (mark == std::string::npos) return "none";
    const std::string head = text.substr(0, mark), tail = text.substr(mark + 2);
    std::string found = "none";
    for (const std::string& t : toasts(w)) {
        // Toasts from before the action are passed over, compared by their text.
        if (std::find(before.begin(), before.end(), t) != before.end()) continue;
        // The toast must be longer than both ends together. That leaves at least one character for
        // the amount and keeps the two ends from matching the same characters. When several toasts
        // fit, the last one found is returned.
        if (t.size() > head.size() + tail.size() && t.compare(0, head.size(), head) == 0 &&
            t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
            found = t.substr(head.size(), t.size() - head.size() - tail.size());
    }
    return found;
}

// Reads four values from where the answer stands, passing over the first and the third, and leaves
// it just after the gold. The list "before" must have been taken ahead of the action that brought
// the gain.
void expectGainToasts(Walker& w, Built& b, const std::vector<std::string>& before, const std::string& what) {
    b.skip(1);
    const int silver = b.i32();
    b.skip(1);
    const int gold = b.i32();
    // A gain of 0 must bring no toast. With 300 silver and 0 gold, the silver toast must say "300"
    // and the gold toast must be missing, which reads as "none".
    const auto told = [](int n) { return n > 0 ? std::to_string(n) : std::string("none"); };
    w.expect("the gold toast of " + what, toastAmount(w, 50128, before), told(gold));
    w.expect("the silver toast of " + what, toastAmount(w, 50258, before), told(silver));
}

namespace {

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// The name of the own coalition's holder of a duty on the server, empty when vacant.
std::string holderOf(const Json::Value& own, int duty) {
    // The first member with the duty is returned, which is enough for the duties it is asked about
    // here, master and vice master. Duties that several members hold are counted by countOf.
    for (const Json::Value& m : own["members"]) {
        if (m["duty"].asInt() == duty) return m["name"].asString();
    }
    return "";
}

// Counted from the member list each time, so it can be set against the counts the client keeps as
// numbers of their own.
int countOf(const Json::Value& own, int duty) {
    int n = 0;
    for (const Json::Value& m : own["members"]) n += m["duty"].asInt() == duty;
    return n;
}

}  // namespace

// Compares a label of the form "12/30" up to and including the slash, and leaves the limit after
// it unchecked. Keeping the slash means that "12" is not taken for "120". A label without a slash
// is cut to nothing and fails: the position not found, plus one, wraps round to 0.
void expectCount(Walker& w, engine::Node* label, const std::string& what, const std::string& wanted) {
    const std::string shown = Walker::textOf(label);
    w.expect(what, shown.substr(0, shown.find('/') + 1), wanted + "/");
}

// Compares the labels of the hub with the server's coalition as it is now. It is called again
// after each answer that should make the hub redraw, also while other layers lie over it. The
// player must be in a coalition, since the own coalition is read throughout.
void expectHub(Walker& w, KTCoalitionMainInterfaceLayer* hall) {
    const Json::Value& state = coalitionState(w);
    const Json::Value& own = state["own"];
    namespace server = kt::services::coalition;
    w.expectShows(Walker::byName(hall->scroll, "coalitionName"), "the hub's coalition",
                  own["name"].asString() + "（Level" + std::to_string(own["level"].asInt()) + "）");
    w.expectShows(Walker::byName(hall->scroll, "master"), "the hub's master",
                  tip(51249) + ": " + holderOf(own, server::kMaster));
    // A vacant post has no name on the server, and the hub then shows the words of tip 51252 in
    // its place.
    const std::string vice = holderOf(own, server::kViceMaster);
    w.expectShows(Walker::byName(hall->scroll, "viceMaster"), "the hub's vice master",
                  tip(51248) + ": " + (vice.empty() ? tip(51252) : vice));
    w.expectShows(Walker::byName(hall->scroll, "totalRes"), "the hub's resources",
                  tip(51251) + ": " + std::to_string(own["total"].asInt()));
    expectCount(w, Walker::byName(hall->scroll, "members"), "the hub's member count",
                tip(51253) + ": " + std::to_string(own["members"].size()));
    // The player's own resources are kept beside the coalition in the server's state, not inside
    // it, and are shown on a plate apart from the scrolled labels.
    w.expectShows(Walker::byName(hall->resourcesPlate, "personalRes"), "the hub's personal resources",
                  std::to_string(state["personalRes"].asInt()));
}

// The rows are found by number, so the numbers here have to follow the order in which the details
// screen builds them. Rows that show a limit after a slash go through expectCount, the others are
// compared whole.
void expectDetails(Walker& w, KTCoalitonDetailLayer* details) {
    const Json::Value& own = coalitionState(w)["own"];
    namespace server = kt::services::coalition;
    const auto row = [details](int n) { return Walker::byName(details, "row" + std::to_string(n)); };
    w.expectShows(Walker::byName(details, "level"), "the details' level", std::to_string(own["level"].asInt()));
    expectCount(w, row(1), "the details' members", std::to_string(own["members"].size()));
    w.expectShows(row(2), "the details' master", holderOf(own, server::kMaster));
    const std::string vice = holderOf(own, server::kViceMaster);
    // A vacant post reads "None" here, unlike in the hub, which takes its words from a tip.
    w.expectShows(row(3), "the details' vice master", vice.empty() ? "None" : vice);
    expectCount(w, row(4), "the details' captains", std::to_string(countOf(own, server::kCaptain)));
    expectCount(w, row(5), "the details' vice captains", std::to_string(countOf(own, server::kViceCaptain)));
    w.expectShows(row(6), "the coalition's resources", std::to_string(own["total"].asInt()));
    w.expectShows(row(7), "the protected resources", std::to_string(own["protect"].asInt()));
    const int level = own["level"].asInt();
    // The price table starts at 0 and the levels at 1, so level 3 reads entry 2. A level outside
    // the range has no entry, and row 8 is left unchecked then.
    if (level >= 1 && level <= server::kTopLevel)
        w.expectShows(row(8), "the level-up price", std::to_string(server::kLevels[level - 1].cost));
    expectCount(w, row(9), "the fight stamina", std::to_string(own["stamina"].asInt()));
}

// Checks the record in both places it is drawn, the hub and its details, against the server. It
// starts and ends in the hub with the details closed, so it can stand between other steps.
void expectRecordShown(Walker& w, KTCoalitionMainInterfaceLayer* hall) {
    expectHub(w, hall);
    w.tap(hall->detailButton);
    KTCoalitonDetailLayer* details = nullptr;
    w.until("the coalition details", [&] { return (details = onTop<KTCoalitonDetailLayer>()) != nullptr; });
    expectDetails(w, details);
    w.say("the hub shows " + Walker::textOf(Walker::byName(hall->scroll, "members")) + ", " +
          Walker::textOf(Walker::byName(hall->scroll, "master")) + "; its details " +
          Walker::textOf(Walker::byName(details, "row4")) + " captains, " +
          Walker::textOf(Walker::byName(details, "row7")) + " resources protected");
    w.tap(details->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitonDetailLayer>() == nullptr; });
}

namespace {

// The actions popup of the member list's row, opened by its button.
KTCoaltionOpratePop* openActions(Walker& w, KTCoalitionManageLayer* members, engine::Node* row) {
    // The row may lie outside the visible part of the list, where a tap on its button would not
    // reach it, so it is dragged into view first. The popup returned is a plain pointer, good
    // while the popup is open.
    dragIntoView(w, members->scroll, row, "the member's row");
    w.tap(Walker::byName(row, "operate"));
    KTCoaltionOpratePop* actions = nullptr;
    w.until("the member's actions", [&] { return (actions = onPopups<KTCoaltionOpratePop>()) != nullptr; });
    w.frames(30);
    return actions;
}

}  // namespace

// Goes through the server's members and looks each up in the client's model by id, so the order of
// the two lists does not matter. A member the client did not take shows up as a mismatch in name,
// level and the rest.
void expectMembersTaken(Walker& w, const std::string& when) {
    const Json::Value& members = coalitionState(w)["own"]["members"];
    for (const Json::Value& m : members) {
        const Json::Value& held = model()->getMemberDataWithId(m["id"].asInt());
        const std::string what = when + ": " + m["name"].asString() + "'s ";
        w.expect(what + "name", kt::json::stringAt(held, "memberName"), m["name"].asString());
        w.expect(what + "level", kt::json::intAt(held, "memberLv"), m["level"].asInt());
        w.expect(what + "resources", kt::json::intAt(held, "memberValue"), m["value"].asInt());
        const Json::Value& heroes = kt::json::member(held, "heros");
        w.expect(what + "heroes", kt::json::size(heroes), static_cast<int64_t>(m["heros"].size()));
        // The number of heroes is compared above, and this loop stops at the shorter of the two
        // lists, so a difference in length is reported once and nothing is read past an end.
        for (Json::ArrayIndex h = 0; h < m["heros"].size() && h < static_cast<Json::ArrayIndex>(kt::json::size(heroes));
             ++h)
            w.expect(what + "hero " + std::to_string(h + 1),
                     kt::json::toInt(kt::json::element(heroes, static_cast<int>(h))), m["heros"][h].asInt());
    }
}

// The client keeps these two counts as fields of its coalition record, while the server's side is
// counted from the members. After a change of duty this shows whether the client has brought its
// fields up to date.
void expectDutyCountsTaken(Walker& w, const std::string& when) {
    const Json::Value& own = coalitionState(w)["own"];
    namespace server = kt::services::coalition;
    w.expect(when + ": the captains", kt::json::intAt(model()->coalitionInfo, "factionCaptainCnt"),
             countOf(own, server::kCaptain));
    w.expect(when + ": the vice captains", kt::json::intAt(model()->coalitionInfo, "factionViceCaptainCnt"),
             countOf(own, server::kViceCaptain));
}

// Reads the start of the last "ct" answer, the id, the level and the name, in that order. There is
// one read in each call at most, because C++ leaves open in which order the arguments of a call
// are worked out.
void expectSquadViewed(Walker& w, int member) {
    Built squad = w.built("ct");
    const Json::Value& viewed = ReturnChoiceSquadData::shared()->getChoiceSquadJson();
    const int id = squad.i32();
    w.expect("the player whose squad the server gave", id, member);
    w.expect("the viewed player", kt::json::intAt(viewed, "id"), id);
    w.expect("the viewed player's level", kt::json::intAt(viewed, "level"), squad.i32());
    w.expect("the viewed player's name", kt::json::stringAt(viewed, "name"), squad.str());
}

// Starts in the hub and closes each layer it opened to end there again. The squad view and the
// message are both reached through the actions popup of one member, and the id copied from it is
// what the server's side is checked against.
void viewSquadAndLeaveMessage(Walker& w, KTCoalitionMainInterfaceLayer* hall) {
    w.tap(hall->detailButton);
    KTCoalitonDetailLayer* details = nullptr;
    w.until("the coalition details", [&] { return (details = onTop<KTCoalitonDetailLayer>()) != nullptr; });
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
    expectHub(w, hall);
    engine::Node* row = Walker::byName(members, "row1");
    if (!row) w.fail(kExitStepMissed, "the vice master's row");
    KTCoaltionOpratePop* actions = openActions(w, members, row);
    // The id and the name are copied while the popup is open. Its buttons lead on to other
    // screens, and both values are still needed after that.
    const int member = actions->memberId;
    const std::string name = kt::json::stringAt(actions->member, "memberName");
    const uint64_t squads = w.repliesRead("ct");
    w.tap(Walker::byName(actions, "squad"));
    // The squad the client took opens its view as it is read; one it refused opens nothing.
    w.untilRead("the member's squad's answer (\"ct\")", "ct", squads);
    // An accepted answer must have opened the view and a refused one must not. The wait below goes
    // on to ask for the view itself.
    w.expect("the screen the member's squad opens", ChoiceSquadLayer::existing() ? "the squad view" : "none",
             w.built("ct").status() == 0 ? "the squad view" : "none");
    w.until("the member's squad (\"ct\")", [] { return idle() && ChoiceSquadLayer::existing() != nullptr; });
    w.frames(30);
    expectSquadViewed(w, member);
    const int heroes = expectVisitedSquad(w, "ct", member, "the member's squad");
    w.say("the actions of " + name + ": the squad button shows the squad the server gives (\"ct\"), " +
          std::to_string(heroes) + " heroes");

    // Opened anew from the row for the second action. The pointer from the squad view's popup is
    // replaced and not used again.
    actions = openActions(w, members, row);
    w.tap(Walker::byName(actions, "message"));
    KTSocialLeaveMessagePopup* popup = nullptr;
    w.until("the message popup", [&] { return (popup = onPopups<KTSocialLeaveMessagePopup>()) != nullptr; });
    w.frames(30);
    const std::string text = "See you at the wall";
    w.type(popup->textField, text);
    w.frames(20);
    // A reference to the server's notes, with the count copied beside it. The count from before is
    // also the index of the new note: with 3 notes held, the one sent is at index 3.
    const Json::Value& notes = w.world().features["mail"]["notes"];
    const int64_t before = kt::json::size(notes);
    w.tap(popup->sendButton);
    MyAlertView* sent = waitQuestion(w, "alert");
    // Copied as soon as the alert appears. The walk does not tap it and waits for it to go by
    // itself, so its text could not be read later.
    const std::string said = sent->getMessages().empty() ? std::string() : sent->getMessages().front();
    w.until(
        "the message's notice to go", [&] { return openQuestion(w, "alert") == nullptr; }, 30);
    w.until("the message popup to close", [] { return onPopups<KTSocialLeaveMessagePopup>() == nullptr; });
    w.expect("the messages the server holds", kt::json::size(notes), before + 1);
    w.expect("the message the server holds", kt::json::stringAt(notes[static_cast<int>(before)], "text"), text);
    w.expect("the message's player", kt::json::intAt(notes[static_cast<int>(before)], "to"), member);
    w.say("a message to " + name + " (\"fm\") is delivered: " + said);
    w.tap(members->closeBtn);
    w.until("back in the details", [] { return onTop<KTCoalitionManageLayer>() == nullptr; });
    w.tap(details->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitonDetailLayer>() == nullptr; });
}

namespace {

// The details' member list, from the hub.
KTCoalitionManageLayer* openMembers(Walker& w, KTCoalitionMainInterfaceLayer* hall, KTCoalitonDetailLayer*& details) {
    // Opens the details and then the members, and hands both back, the details through the
    // reference, so that closeMembers can close them in turn. The hub must be on top. The hub, the
    // members and the rows of each duty are compared before it returns.
    w.tap(hall->detailButton);
    w.until("the coalition details", [&] { return (details = onTop<KTCoalitonDetailLayer>()) != nullptr; });
    const uint64_t lists = w.repliesRead("lq");
    w.tap(details->memberButton);
    // The list the client took opens as it is read; one it refused opens nothing.
    w.untilRead("the member list's answer (\"lq\")", "lq", lists);
    w.frames(2);
    w.expect("the screen the member list opens", onTop<KTCoalitionManageLayer>() ? "the member list" : "none",
             w.built("lq").status() == 0 ? "the member list" : "none");
    KTCoalitionManageLayer* members = nullptr;
    w.until("the member list", [&] { return (members = onTop<KTCoalitionManageLayer>()) != nullptr && idle(); });
    // Its answer counts the members and the resources again: the hub redraws them.
    expectHub(w, hall);
    expectMembersTaken(w, "the member list");
    // Each duty's rows as the coalition on the server has them, none twice.
    const Json::Value& slots = model()->memberSlots;
    // The client keeps its members grouped in slots, with the duty as the index, so the duties are
    // walked as consecutive numbers. A member put into two slots, or left in the old one after a
    // change of duty, makes a count differ from the server's.
    for (int duty = kDutyMember; duty <= kDutyMaster; ++duty) {
        int64_t onServer = 0;
        for (const Json::Value& m : coalitionState(w)["own"]["members"]) onServer += m["duty"].asInt() == duty ? 1 : 0;
        w.expect("the member list's members of duty " + std::to_string(duty),
                 kt::json::size(kt::json::element(slots, duty)), onServer);
    }
    return members;
}

// The member list lies over the details, so it is closed first, and each wait makes sure the next
// close button is free to be tapped.
void closeMembers(Walker& w, KTCoalitionManageLayer* members, KTCoalitonDetailLayer* details) {
    w.tap(members->closeBtn);
    w.until("back in the details", [] { return onTop<KTCoalitionManageLayer>() == nullptr; });
    w.tap(details->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitonDetailLayer>() == nullptr; });
}

// Gives 0 when no member has the id, so a player who is not in the list does not pass for the
// master.
int dutyOnServer(Walker& w, int id) {
    for (const Json::Value& m : coalitionState(w)["own"]["members"])
        if (m["id"].asInt() == id) return m["duty"].asInt();
    return 0;
}

}  // namespace

// The order matters: the hand-over makes the player a plain member, the notice board is then seen
// as such a member sees it, and leaving comes last. Afterwards the server holds no own coalition
// for the player, so walks that need one have to run earlier.
void handOverThenLeave(Walker& w) {
    namespace server = kt::services::coalition;
    KTCoalitionMainInterfaceLayer* hall = openHub(w);
    KTCoalitonDetailLayer* details = nullptr;
    KTCoalitionManageLayer* members = openMembers(w, hall, details);
    const int self = w.world().player.userId;
    // The last row: the lowest duty, a plain member.
    const int others = static_cast<int>(coalitionState(w)["own"]["members"].size()) - 1;
    engine::Node* row = Walker::byName(members, "row" + std::to_string(others));
    if (!row) w.fail(kExitStepMissed, "the member list's last row");
    KTCoaltionOpratePop* actions = openActions(w, members, row);
    // The heir's id and duty are copied before the appointment. The two change places, so the
    // player must end up with the duty the heir had, which the server no longer shows for the heir
    // by then.
    const int heir = actions->memberId;
    const int heirDuty = dutyOnServer(w, heir);
    const std::string name = kt::json::stringAt(actions->member, "memberName");
    w.tap(Walker::byName(actions, "appoint"));
    KTCoalitionAppointLayer* appoint = nullptr;
    w.until("the appointment screen", [&] { return (appoint = onTop<KTCoalitionAppointLayer>()) != nullptr; });
    w.until("the actions to close", [] { return onPopups<KTCoaltionOpratePop>() == nullptr; });
    // The first row of the appointment list is the master's post, as the check of the heir's duty
    // below confirms.
    w.tap(Walker::byName(Walker::byName(appoint->list, "row0"), "appoint"));
    confirm(w, "50566");
    w.until("the duty handed over (\"ld\")", [] { return idle() && onTop<KTCoalitionAppointLayer>() == nullptr; });
    w.expect("the heir's duty on the server", dutyOnServer(w, heir), server::kMaster);
    w.expect("the player's duty on the server", dutyOnServer(w, self), heirDuty);
    expectDutyCountsTaken(w, "the hand-over");
    w.say("the master appoints " + name + " master (\"ld\") and takes the place left");
    closeMembers(w, members, details);

    // As a plain member the notice button opens the board.
    w.tap(hall->noticeButton);
    KTCoalitionNoticeLayer* board = nullptr;
    w.until("the notice board (\"lo\")",
            [&] { return idle() && (board = onPopups<KTCoalitionNoticeLayer>()) != nullptr; });
    w.frames(30);
    w.expectShows(board->text, "the notice on the board", coalitionState(w)["own"]["notice"].asString());
    w.say("the notice button shows a member the board: \"" + Walker::textOf(board->text) + "\"");
    w.tapAt(engine::Vec2(5, 5));
    w.until("the board to close", [] { return onPopups<KTCoalitionNoticeLayer>() == nullptr; });

    // The own row's button leaves the coalition.
    const std::string coalition = coalitionState(w)["own"]["name"].asString();
    // Opening the members again also repeats the checks of the hub, the members and each duty's
    // rows, this time with the duties exchanged.
    members = openMembers(w, hall, details);
    w.tap(Walker::byName(Walker::byName(members, "ownRow"), "leave"));
    confirm(w, "50569");
    MyAlertView* left = waitQuestion(w, "");
    const std::string said = left->getMessages().empty() ? std::string() : left->getMessages().front();
    // No longer an object once the player has left. From here on nothing in this walk reads the
    // own coalition.
    w.expect("in a coalition on the server", coalitionState(w)["own"].isObject(), false);
    w.expectIn("the coalition left", said, coalition);
    // The home screen is built again after leaving, so the walk waits until it is no longer half
    // built before it asks whether the village is back.
    w.until("the home screen's top bar", [] { return !homeHalfBuilt(); });
    w.expect("back in the village", atHome(), true);
    w.say("the own row's button leaves the coalition (\"ly\"): back in the village, \"" + said + "\"");
    w.tap(left->getConfirmButton());
    w.until("the alert to close", [&] { return openQuestion(w, "") == nullptr; });
}

// Runs the battles from the hub's button back to the village. A defender is set first, then one
// battle is opened and its first position attacked, and last the remaining stamina is spent and
// bought back. That last step needs the first battle to be over, since it opens new ones.
void walkCoalitionBattles(Walker& w) {
    KTCoalitionBattleEntranceLayer* entrance = openEntrance(w);
    w.tap(entrance->rulesButton);
    KTCoalitionBattleEntranceDetailPopup* rules = nullptr;
    w.until("the rules popup", [&] { return (rules = onPopups<KTCoalitionBattleEntranceDetailPopup>()) != nullptr; });
    w.say("the entrance's rules button opens the rules popup");
    w.frames(30);
    w.tapAt(engine::Vec2(5, 5));
    w.until("the rules popup to close", [] { return onPopups<KTCoalitionBattleEntranceDetailPopup>() == nullptr; });
    setDefender(w, entrance);
    KTCoalitionAtkSoldiers* positions = challenge(w, entrance);
    attackFirst(w, positions);
    // There are three ways on from the attack. A battle still open on the server is given up,
    // which costs resources. One that has ended while the positions are still on top is left by
    // the close button. If the positions have already closed, nothing is tapped. The wait below
    // holds for all three.
    if (onTop<KTCoalitionAtkSoldiers>() == positions && coalitionState(w)["battle"].isObject()) {
        retreat(w, positions);
    } else if (onTop<KTCoalitionAtkSoldiers>() == positions) {
        w.tap(positions->closeBtn);
    }
    w.until("back in the entrance", [&] { return onTop<KTCoalitionBattleEntranceLayer>() == entrance; });
    buyStamina(w, entrance);
    w.tap(entrance->closeBtn);
    w.until("back in the hub", [] { return onTop<KTCoalitionBattleEntranceLayer>() == nullptr; });
    backToVillage(w);
    w.say("out of the battles, back in the village");
}

}  // namespace kt::walks
