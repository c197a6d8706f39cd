// The message box from the home screen's message button ("ml"): the fight tab marks its
// reports read ("ms"); a won report's sender, an enemy, is asked to be a friend ("fc" 0);
// the normal tab shows a player's note as written, a note goes back to her ("fm") and she
// is blocked ("fc" 7); the system gift cannot be deleted untaken, its attachment is taken
// ("mi") and the bag shows the letter seals it held; a top-up another player made for the
// player opens the top-up screen for her; the mailbox opened again shows the gift taken,
// and the lost report is revenged through the fight preview to its battle result ("cb",
// mode 6); then the taken gift is deleted ("md"), and the coalition tab's applications
// ("lv") are looked at ("ct"), refused ("lw") and taken in ("lt"), the country-war tab's
// alliance proposal ("5m") refused ("5n" 0), and the arena tab's invitations ("yj"): one
// team's members are looked at ("ym"), another team is refused ("yl"). Every value is
// checked against the embedded answers (answers/Mail.cpp, the box of answers/MailBox.h).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/PictureSizes.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/answers/MailBox.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/MailSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

namespace box = kt::services::letters;

// Asks for the shared model at the moment of use, so the waits below test the client's lists as
// they stand on that check.
ReturnMessageData* mail() { return ReturnMessageData::shared(); }
std::string shown(engine::Node* in, const char* name) { return Walker::textOf(Walker::byName(in, name)); }

// The server's side of the mailbox, kept in the walk's world. Checks against it show that a
// request took effect there, while checks against mail() show what the client believes.
const Json::Value& worldMail(Walker& w) { return w.world().features["mail"]; }

// The row of the message with that id on the tab shown.
engine::Node* rowOf(KTMessageLayer* layer, const Json::Value& list, int id) {
    // Rows are named by their place in the list, not by message id: an id found at index 2 is the
    // node "row2". The list passed in must therefore be the one the shown tab draws, or the wrong
    // row comes back.
    for (int i = 0; i < kt::json::size(list); ++i)
        if (kt::json::intAt(list[i], "id") == id) return Walker::byName(layer->listView, "row" + std::to_string(i));
    // An id that is not in the list gives null. deleteGift waits for this result, and expectRows
    // treats it as a failure.
    return nullptr;
}

// Menu is the popup class the tapped row should open. The template finds the popup by that type,
// so a row that opens another kind of menu leaves the wait unsatisfied.
template <class Menu>
Menu* openMenu(Walker& w, KTMessageLayer* layer, const Json::Value& list, int id, const std::string& what) {
    engine::Node* row = w.need(what, [&] { return rowOf(layer, list, id); });
    w.tap(row);
    Menu* menu = nullptr;
    // The popup must both exist and report isShown, as a menu can be on the popup layer before it
    // is ready for taps. The pointer is set inside the condition, so it belongs to the popup that
    // passed.
    w.until(what + "'s menu", [&] { return (menu = onPopups<Menu>()) != nullptr && menu->isShown; });
    return menu;
}

void tapButton(Walker& w, engine::Node* menu, const char* name) {
    w.tap(w.need(std::string("the menu's ") + name + " button", [&] { return Walker::byName(menu, name); }));
}

// A notice with no buttons goes by itself.
void noticeSeen(Walker& w, const std::string& tag, const std::string& what) {
    // The message is read here, while the alert is still up. The wait that follows ends with the
    // alert gone, and the pointer must not be used after it.
    MyAlertView* alert = waitQuestion(w, tag);
    w.say(what + ": " + alert->getMessages().front());
    w.until(
        "the notice to go", [&] { return openQuestion(w, tag) == nullptr; }, 30);
}

// Opens the box from the village and returns its layer once the mailbox and the arena invitations
// have both been answered and checked. The walk calls it four times, and a layer from an earlier
// call must not be reused after its box has closed.
KTMessageLayer* openBox(Walker& w) {
    // Both counts are taken before the tap. An answer counts as new only when it raises them, so
    // the reply to an earlier opening cannot satisfy the waits below.
    const uint64_t boxes = w.repliesRead("ml");
    const uint64_t invitationLists = w.repliesRead("yj");
    w.tap(VillageMenu::shared()->getButton("messageButt.png"));
    // The mailbox answered, its messages are the ones the answers built.
    w.untilRead("the mailbox's answer", "ml", boxes);
    // A mailbox the server sent opens the box at once.
    w.expect("the message box open after its answer", onTop<KTMessageLayer>() != nullptr, true);
    expectMailboxKept(w);
    {
        // A built message with id 0 is left out of the count. With seven built and one of them
        // numbered 0, the two client lists together must hold six.
        int built = 0;
        for (const BuiltMessage& m : builtMailbox(w)) built += m.id != 0 ? 1 : 0;
        w.expect("the messages kept", kt::json::size(mail()->fightMessages) + kt::json::size(mail()->normalMessages),
                 built);
    }
    // The mailbox the client took opens the box as it is read; one it refused opens nothing.
    w.expect("the screen the mailbox opens", onTop<KTMessageLayer>() ? "the message box" : "none",
             w.built("ml").status() == 0 ? "the message box" : "none");
    // The box may be on top before its list exists, so the wait also asks for listView. The
    // callers look rows up through it at once.
    KTMessageLayer* layer = nullptr;
    w.until("the message box",
            [&] { return idle() && (layer = onTop<KTMessageLayer>()) != nullptr && layer->listView; });
    // The arena invitations asked for after the mailbox: kept as built, counted on their tab.
    w.untilRead("the arena invitations' answer", "yj", invitationLists);
    expectInvitationsAsBuilt(w);
    {
        Built yj = w.built("yj");
        // A missing answer or one with a non-zero status counts as no invitations. Otherwise the
        // first number read is the number of invitations.
        const int n = yj.empty() || yj.status() != 0 ? 0 : yj.i32();
        DotNumber* badge = layer->badges[KTMessageLayer::kArenaTab];
        // The badge is visible exactly when there is an invitation. Its number is compared only in
        // that case, since a hidden badge's label tells the player nothing.
        w.expect("the arena tab's badge shown", badge->isVisible(), n > 0);
        if (n > 0) w.expectShows(badge->getNumberLabel(), "the arena tab's badge", std::to_string(n));
    }
    return layer;
}

// Each row of the tab shown against its message as the answers built it: the age, the
// sender and, for a fight report, the level, attack, rank, credit and silver it lists.
void expectRows(Walker& w, KTMessageLayer* layer, const Json::Value& list, bool fights) {
    // The loop runs over the built messages rather than the client's rows, so a message the client
    // dropped is noticed.
    for (const BuiltMessage& m : builtMailbox(w)) {
        // Type 0 is a fight report and the other types belong to the normal tab. With fights true
        // the loop skips types 1 and 5, with fights false it skips type 0.
        if ((m.type == 0) != fights) continue;
        const std::string which = "message " + std::to_string(m.id) + "'s ";
        engine::Node* row = rowOf(layer, list, m.id);
        // Missing rows end the check here, because the text checks below look for their labels
        // inside the row.
        if (!row) w.fail(kExitValueWrong, which + "row is not shown");
        // The record the row and its menu draw from.
        Json::Value kept;
        // The record is matched by id, like the row, and not by its place in the built mailbox.
        // Both lookups take ids to be unique within a list.
        for (const Json::Value& k : list)
            if (kt::json::intAt(k, "id") == m.id) kept = k;
        w.expect(which + "sender id", kt::json::intAt(kept, "user_id"), m.userId);
        w.expect(which + "sender's silver", kt::json::intAt(kept, "user_silver"), m.userSilver);
        w.expect(which + "relation", kt::json::intAt(kept, "user_relation"), m.relation);
        w.expect(which + "time", kt::json::intAt(kept, "time"), m.time);
        // A fragment revenge fights back only when its fragment allows.
        w.expect(which + "fight back", kt::json::intAt(kept, "is_can_fight"),
                 m.type == 0 && m.fightType == 8 && m.canFight > 0 ? m.splitRevenge : m.canFight);
        // Attachments and the revenge flag are compared in the kept record, as the menu works from
        // them even where the row shows no such label.
        w.expect(which + "silver attached", kt::json::intAt(kept, "silver_attachment"), m.silverAttached);
        w.expect(which + "gold attached", kt::json::intAt(kept, "gold_attachment"), m.goldAttached);
        w.expect(which + "fragment revenge", kt::json::intAt(kept, "is_split_revenge"), m.splitRevenge);
        w.expectShows(Walker::byName(row, "age"), which + "age", TMStringFromSecondsPlainStyle(m.time));
        // Messages of the normal tab end here. Type 1 must show its text unchanged, type 5 a
        // filled template; other types get only the age and record checks above.
        if (!fights) {
            if (m.type == 1) w.expectShows(Walker::byName(row, "text"), which + "text", m.text);
            if (m.type == 5) {
                // A top-up's text is not sent as such: the client builds it from message template
                // 55010, with the giver's name first and the gold second. The expected text is
                // made the same way.
                w.expectShows(Walker::byName(row, "text"), which + "text",
                              TMStringFromFormat(KTStatic::shared()->getMessageTemplateByID(55010),
                                                 {m.giverName, std::to_string(m.giverGold)}));
                w.expect(which + "giver", kt::json::intAt(kept, "gift_user_id"), m.giverId);
            }
            continue;
        }
        w.expectShows(Walker::byName(row, "from"), which + "sender", "from:" + m.name);
        w.expectShows(Walker::byName(row, "level"), which + "level", std::to_string(m.level));
        w.expectShows(Walker::byName(row, "attack"), which + "attack", std::to_string(m.attack));
        // Fight types 1 and 5 are the ones that carry rank and credit. For other fights the row is
        // not expected to show a credit value, so none is looked up.
        const bool ranked = m.fightType == 1 || m.fightType == 5;
        // The rank is checked only for a lost ranked fight with a rank other than 0. It is
        // searched for inside the label, which may hold more words around the number.
        if (ranked && !m.won && m.rank != 0) w.expectIn(which + "rank", shown(row, "rank"), std::to_string(m.rank));
        // The sign carries its own space, and the same sign serves credit and silver. A lost fight
        // over 30 silver must read "- 30", a won one "+ 30".
        const std::string sign = m.won ? "+ " : "- ";
        if (ranked)
            w.expectShows(Walker::byName(row, "creditValue"), which + "credit", sign + std::to_string(m.credit));
        w.expectShows(Walker::byName(row, "silverValue"), which + "silver", sign + std::to_string(m.silver));
        // Only the enemy's name is looked for, since the sentence around it differs with the kind
        // of fight and its outcome.
        w.expectIn(which + "text", shown(row, "text"), m.name);
    }
}

// Needs a freshly opened box on its fight tab: the tab is not tapped here, and the reports are
// expected to become read without any tap.
void fightTab(Walker& w, KTMessageLayer* layer) {
    // An unread count of 0 is the sign that marking has finished. The badge check below depends on
    // it, because the badge goes only with the last unread report.
    w.until("the reports read", [] { return idle() && mail()->getFightMessageUnreadCnt() == 0; });
    // The expected sizes come from the server's own listing, not from the built answer that
    // openBox compared with, so the two checks reach the client's lists from different sides.
    const int reports = worldMail(w)["listed"]["fight"].asInt();
    const int messages = worldMail(w)["listed"]["normal"].asInt();
    w.expect("fight reports", kt::json::size(mail()->fightMessages), reports);
    w.expect("messages", kt::json::size(mail()->normalMessages), messages);
    w.expect("the fight tab's badge shown", layer->badges[KTMessageLayer::kFightTab]->isVisible(), false);
    expectRows(w, layer, mail()->fightMessages, true);
    engine::Node* row = w.need("the won report", [&] { return rowOf(layer, mail()->fightMessages, box::kWonReport); });
    w.expectIn("the won report's text", shown(row, "text"), box::kLoserName);
    engine::Node* raid = rowOf(layer, mail()->fightMessages, box::kRevengeReport);
    w.expectIn("the lost report's text", Walker::textOf(Walker::byName(raid, "text")), box::kRaiderName);
    w.say("the message button opens the message box (\"ml\"): " + std::to_string(reports) + " fight reports, " +
          std::to_string(messages) + " messages; the fight tab marks its reports read (\"ms\" 0): \"" +
          shown(row, "text") + "\"");

    auto* menu = openMenu<KTMessageFightMenu>(w, layer, mail()->fightMessages, box::kWonReport, "the won report");
    tapButton(w, menu, "becomeFriends");
    // The menu button only raises a question. The request goes out after this confirmation, and
    // the notice that follows tells that it was sent.
    confirm(w, "addFriend");
    noticeSeen(w, "notice", std::string("the friend request to ") + box::kLoserName + " (\"fc\" 0) is sent");
    // An absolute count: the walk expects a server that has had no friend request before this one.
    w.expect("the server's friend request", worldMail(w)["asked"].asInt(), 1);
    // Finds the report again by id, giving -1 when it is gone. The record is looked up after the
    // request, so the check reads what the request left in the list.
    const int index = [&] {
        for (int i = 0; i < kt::json::size(mail()->fightMessages); ++i)
            if (kt::json::intAt(mail()->fightMessages[i], "id") == box::kWonReport) return i;
        return -1;
    }();
    // Relation 0 must appear in the list already held, as the mailbox has not been asked for again
    // at this point. The menu draws its buttons from this record.
    w.expect("the report's sender, an enemy no more",
             kt::json::intAt(kt::json::element(mail()->fightMessages, index), "user_relation"), 0);
}

// Leaves both the note popup and the note's menu closed. blockWriter opens the same note's menu
// again and would otherwise find the old one still on screen.
void noteBack(Walker& w, KTMessageLayer* layer) {
    w.tap(layer->tabs[KTMessageLayer::kNormalTab]);
    // The messages are marked read by showing the tab, just as the reports were. The rows are
    // compared only after that has settled.
    w.until("the messages read", [] { return idle() && mail()->getNormalMessageUnreadCnt() == 0; });
    expectRows(w, layer, mail()->normalMessages, false);
    engine::Node* row = w.need("the note", [&] { return rowOf(layer, mail()->normalMessages, box::kNote); });
    // Compared for equality and not by search, so an escaped, trimmed or decorated character in
    // the note would show up.
    w.expect("the note as written", shown(row, "text"), box::kNoteText);
    w.say(std::string("the normal tab (\"ms\" 1): ") + box::kWriterName + "'s note shows as written: \"" +
          shown(row, "text") + "\"");
    auto* menu = openMenu<KTMessageNormalMenu>(w, layer, mail()->normalMessages, box::kNote, "the note");
    tapButton(w, menu, "message");
    KTSocialLeaveMessagePopup* popup = nullptr;
    w.until("the note popup",
            [&] { return (popup = onPopups<KTSocialLeaveMessagePopup>()) != nullptr && popup->isShown; });
    // The reply is plain ASCII, so its byte count equals its character count. It has 12 of them,
    // and the length label must read "12/" followed by the popup's limit.
    const std::string reply = "Thanks, Ida!";
    w.type(popup->textField, reply);
    // Gives the text field some frames to pass the typed text on to the length label before the
    // label is read.
    w.frames(20);
    w.expectShows(popup->lengthLabel, "the note's length",
                  std::to_string(reply.size()) + "/" + std::to_string(popup->maxLength));
    w.tap(popup->sendButton);
    noticeSeen(w, "alert", std::string("a note to ") + box::kWriterName + " (\"fm\") is delivered");
    const Json::Value& notes = worldMail(w)["notes"];
    // The count is checked before the first note is read, so notes[0] below is known to be the one
    // just sent.
    w.expect("notes the server holds", kt::json::size(notes), 1);
    w.expect("the note the server holds", kt::json::stringAt(notes[0], "text"), reply);
    w.expect("the note's player", kt::json::intAt(notes[0], "to"), box::kWriter);
    // No close button is tapped: the popup is expected to leave by itself once the note is
    // delivered.
    w.until("the note popup to close", [] { return onPopups<KTSocialLeaveMessagePopup>() == nullptr; });
    // The menu under the popup may or may not have closed with it. It is tapped shut only if it is
    // still there, and the next wait covers both cases.
    if (auto* open = onPopups<KTMessageNormalMenu>()) w.tap(open->closeBtn);
    w.until("the menu to close", [] { return onPopups<KTMessageNormalMenu>() == nullptr; });
}

// The note's menu blocks her ("fc" 7) after a question; the menu closes first.
void blockWriter(Walker& w, KTMessageLayer* layer) {
    auto* menu = openMenu<KTMessageNormalMenu>(w, layer, mail()->normalMessages, box::kNote, "the note");
    tapButton(w, menu, "block");
    // waitQuestion finds the alert by its tag, and the text must be tip 51029 from the static
    // tables. Reading it before confirming matters, as the confirmation takes the alert away.
    w.expect("the block question", waitQuestion(w, "lahei")->getMessages().front(),
             KTStatic::shared()->getTipByID(51029));
    // Counted after the question is up and before it is confirmed, so the friend request sent
    // earlier with the same "fc" code is not taken for the block.
    const size_t actions = requestsRead(w, "fc");
    confirm(w, "lahei");
    w.until("the block's answer", [&] { return idle() && requestsRead(w, "fc") > actions; });
    w.until("the menu to close", [] { return onPopups<KTMessageNormalMenu>() == nullptr; });
    // The writer's id comes from the built mailbox, through the note she sent. This ties the
    // blocked player to the message on screen. It stays 0 if the note was not built, which then
    // fails against the server's entry.
    int writer = 0;
    for (const BuiltMessage& m : builtMailbox(w))
        if (m.id == box::kNote) writer = m.userId;
    const Json::Value& blocked = worldMail(w)["blocked"];
    w.expect("the players the server blocked", kt::json::size(blocked), 1);
    w.expect("the player blocked", kt::json::toInt(kt::json::element(blocked, 0)), writer);
    w.say(std::string("the note's menu blocks ") + box::kWriterName + " (\"fc\" 7)");
}

// A top-up another player made: the menu's gift button opens the top-up screen for her.
void topUpBack(Walker& w, KTMessageLayer* layer) {
    auto* menu = openMenu<KTMessageNormalMenu>(w, layer, mail()->normalMessages, box::kToppedUp, "the top-up");
    tapButton(w, menu, "sendGift");
    KTRechargeLayer* screen = nullptr;
    // The screen must be running, not just existing, before its fields are compared.
    w.until("the top-up screen", [&] { return (screen = KTRechargeLayer::existing()) && screen->isRunning(); });
    BuiltMessage built;
    for (const BuiltMessage& m : builtMailbox(w))
        if (m.id == box::kToppedUp) built = m;
    // The recipient is the giver named in the message, not its sender: the two are separate fields
    // of the built message, giverId and userId.
    w.expect("the top-up's recipient", screen->recipientId, built.giverId);
    w.expectShows(screen->recipientLabel, "the top-up's recipient shown", "充值对象:" + built.giverName);
    w.say("the top-up's menu (\"xx_songliwu.png\") opens the top-up screen for " + built.giverName + ": " +
          Walker::textOf(screen->recipientLabel));
    // The walk leaves for the village here, so the message layer passed in is not used again.
    // sealsInBag takes no layer, and the later steps open a box of their own.
    backToVillage(w);
    w.until("the top-up screen to close", [] { return !KTRechargeLayer::existing(); });
}

// The gift, taken, is deleted ("md"): its row leaves the box, as it leaves the server's.
void deleteGift(Walker& w) {
    // Opens a new box, whose mailbox reports the gift as taken. The step depends on takeGift
    // having run, since the same delete button refused the untaken gift there.
    KTMessageLayer* layer = openBox(w);
    w.tap(layer->tabs[KTMessageLayer::kNormalTab]);
    // Switching tabs can rebuild the list, so the wait asks for the tab, a list and an idle screen
    // together before a row is looked up.
    w.until("the normal tab",
            [&] { return idle() && layer->currentTab == KTMessageLayer::kNormalTab && layer->listView; });
    auto* menu = openMenu<KTMessageNormalMenu>(w, layer, mail()->normalMessages, box::kGift, "the taken gift");
    tapButton(w, menu, "delete");
    // The row is looked up by id through the client's list, so this waits for the message to leave
    // the list and not merely for a redraw.
    w.until("the gift's row to go", [&] {
        return idle() && onPopups<KTMessageNormalMenu>() == nullptr &&
               rowOf(layer, mail()->normalMessages, box::kGift) == nullptr;
    });
    const Json::Value& gone = worldMail(w)["deleted"];
    // Exactly one deletion is expected in the whole walk. It also confirms that the attempt on the
    // untaken gift reached no deletion on the server.
    w.expect("the messages the server deleted", kt::json::size(gone), 1);
    w.expect("the message deleted", kt::json::toInt(kt::json::element(gone, 0)), box::kGift);
    // The rows left are the box's as built, less the one the server deleted.
    std::vector<int> left, kept;
    // Type 0 is passed over because the reports are kept in the other list. The deleted id is
    // taken from the server's record rather than from the constant.
    for (const BuiltMessage& m : builtMailbox(w))
        if (m.type != 0 && m.id != kt::json::toInt(kt::json::element(gone, 0))) kept.push_back(m.id);
    for (const Json::Value& m : mail()->normalMessages) left.push_back(kt::json::intAt(m, "id"));
    // The ids are sorted before they are joined, so only the set matters and not the order: 7 and
    // 3 become "3 7 " on either side. Taking the vector by value leaves the caller's untouched.
    auto listed = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        std::string out;
        for (int id : ids) out += std::to_string(id) + " ";
        return out;
    };
    w.expect("the messages left", listed(left), listed(kept));
    int rows = 0;
    while (Walker::byName(layer->listView, "row" + std::to_string(rows))) ++rows;
    // Rows are counted from "row0" up to the first missing name. Equality with the list therefore
    // also shows that the rows were numbered again without a gap after the deletion.
    w.expect("the rows left", rows, kt::json::size(mail()->normalMessages));
    w.say("the taken gift's delete button (\"md\") takes it from the box: " + std::to_string(rows) +
          " message(s) left");
    w.tap(layer->closeBtn);
    w.until("the message box to close", [] { return onTop<KTMessageLayer>() == nullptr; });
    backToVillage(w);
}

// One menu serves both halves: the delete button is tried first and must leave the menu open, then
// the same menu's take button is tapped. Taking the gift first would make the refusal impossible
// to observe.
void takeGift(Walker& w, KTMessageLayer* layer) {
    auto* menu = openMenu<KTMessageNormalMenu>(w, layer, mail()->normalMessages, box::kGift, "the gift");
    {
        // Untaken, the gift is not deleted: a toast, and nothing goes to the server.
        const size_t deletes = requestsRead(w, "md");
        // This local hides the helper function of the same name until the block ends, so the
        // helper cannot be called in here.
        const size_t shown = toasts(w).size();
        tapButton(w, menu, "delete");
        w.until("the untaken gift's toast", [&] { return toasts(w).size() > shown; });
        w.expect("the untaken gift's toast", toasts(w).back(), KTStatic::shared()->getTipByID(50074));
        // The toast alone does not prove that nothing was sent. These frames give a stray request
        // time to arrive before the counts are compared.
        w.frames(10);
        w.expect("deletes sent for the untaken gift", static_cast<int64_t>(requestsRead(w, "md") - deletes), 0);
        w.expect("the untaken gift kept", rowOf(layer, mail()->normalMessages, box::kGift) != nullptr, true);
    }
    const int before = ReturnBaseData::instance()->getItemCount(box::kSealItem);
    // Counted after the refusal's toast, so that one is not mixed with the toasts for the gained
    // gold and silver.
    const size_t toastsBefore = toasts(w).size();
    tapButton(w, menu, "takeGift");
    w.until("the attachment", [] { return idle() && onPopups<KTMessageNormalMenu>() == nullptr; });
    {
        // The gold and silver the bundle says were gained each get a toast.
        Built bundle = w.built("mi");
        // The reader moves only forward, so the order is fixed: skip one value, read the silver,
        // skip one, read the gold. Leaving out a skip would shift both numbers.
        bundle.skip(1);
        const int silverGained = bundle.i32();
        bundle.skip(1);
        const int goldGained = bundle.i32();
        // One toast is expected for each kind with a gain above 0: 500 silver with no gold gives
        // 1, both give 2, neither gives 0.
        w.expect("the gift's toasts", static_cast<int>(toasts(w).size() - toastsBefore),
                 (silverGained > 0 ? 1 : 0) + (goldGained > 0 ? 1 : 0));
    }
    // The toasts are counted before this call, so any toast raised while the rewards are collected
    // does not disturb that count.
    collectRewards(w);
    const int after = ReturnBaseData::instance()->getItemCount(box::kSealItem);
    // Compared as a difference, so seals owned beforehand do not matter: 4 before and 6 after
    // count as 2 from the gift.
    w.expect("the seals the gift held", after - before, box::kSealCount);
    // The balances are compared with the server's player and not with a sum worked out here, which
    // covers the gift's gold and silver together with what was held before.
    w.expect("silver after the gift", ReturnBaseData::instance()->getSilver(), w.world().player.silver);
    w.expect("gold after the gift", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.expect("the server's gift taken", worldMail(w)["giftTaken"].asInt(), 1);
    // True when at least one row icon is drawn grey. Null entries in rowIcons are passed over, and
    // a list with fewer than two icons counts as not greyed. The lambda runs only after the size
    // test has passed.
    w.expect(
        "the gift's icon greyed",
        layer->rowIcons.size() > 1 &&
            [&] {
                for (engine::Sprite* icon : layer->rowIcons)
                    if (icon && icon->isGrayScale()) return true;
                return false;
            }(),
        true);
    w.say("the gift's attachment is taken (\"mi\"): " + std::to_string(box::kSealCount) +
          " letter seal(s), the gift's icon greyed");
}

void sealsInBag(Walker& w) {
    backToVillage(w);
    w.until("the message box to close", [] { return onTop<KTMessageLayer>() == nullptr; });
    // Remembered before the bag opens and compared again with its item tab shown, so a count
    // changed by opening the bag would be noticed.
    const int after = ReturnBaseData::instance()->getItemCount(box::kSealItem);
    BagLayer* bag = openBag(w);
    openBagTab(w, bag, bag->itemTabButton, "the item tab");
    w.expect("the seals in the bag", ReturnBaseData::instance()->getItemCount(box::kSealItem), after);
    int held = 0;
    // The server's bag is an object keyed by owned entry, so one item may stand under several keys
    // and the counts are added up. The lambda copies the pairs into a vector by value, which the
    // range loop keeps alive until it ends.
    for (const auto& [owned, entry] : [&] {
             std::vector<std::pair<std::string, Json::Value>> out;
             const Json::Value& bagJson = w.world().features["items"]["bag"];
             for (const std::string& k : bagJson.getMemberNames()) out.emplace_back(k, bagJson[k]);
             return out;
         }())
        if (kt::json::intAt(entry, "index") == box::kSealItem) held += kt::json::intAt(entry, "count");
    w.expect("the seals the server holds", held, after);
    w.say("the bag's item tab holds " + std::to_string(after) + " letter seal(s)");
    backToVillage(w);
}

// Works on a box opened anew. Its mailbox answer is where the client learns from the server that
// the gift was taken, and the report rows are compared with that same answer.
void revenge(Walker& w) {
    KTMessageLayer* layer = openBox(w);
    w.until("the reports", [&] { return rowOf(layer, mail()->fightMessages, box::kRevengeReport) != nullptr; });
    // Starts at 0, so a gift missing from the new mailbox fails the check just as an untaken one
    // would. Only the value 2 passes, the state this mailbox gives a gift whose attachment is
    // gone.
    int giftRead = 0;
    for (const Json::Value& m : mail()->normalMessages)
        if (kt::json::intAt(m, "id") == box::kGift) giftRead = kt::json::intAt(m, "is_read");
    w.expect("the gift in the new mailbox", giftRead, 2);
    expectRows(w, layer, mail()->fightMessages, true);
    auto* menu = openMenu<KTMessageFightMenu>(w, layer, mail()->fightMessages, box::kRevengeReport, "the lost report");
    // The row's text is copied now, while the box is open. The revenge button leads on to the
    // preview, and the text is still wanted for the log.
    const std::string raid = shown(rowOf(layer, mail()->fightMessages, box::kRevengeReport), "text");
    w.expectIn("the lost report's text", raid, box::kRaiderName);
    w.say(std::string("the message box again (\"ml\"): the gift taken; ") + box::kRaiderName + "'s raid: \"" + raid +
          "\"");
    tapButton(w, menu, "revenge");
    KeltoWarsPreview* preview = nullptr;
    // The preview can exist before it is placed in the scene, so a parent is required as well.
    w.until("the fight preview", [&] { return (preview = KeltoWarsPreview::existing()) && preview->getParent(); });
    w.expect("the preview's opponent", preview->targetUserId, box::kRaider);
    w.expectIn("the preview's opponent name", shown(preview, "opponentName"), box::kRaiderName);
    w.say("revenge opens the fight preview against " + shown(preview, "opponentName"));
    // Both panel pictures get their size before the challenge is tapped, so a layout that asks for
    // either of them during the fight or its result finds 280 by 260.
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    // Counted before the challenge, so that one more entry afterwards is this revenge. The walk
    // may run on a world that has already played fights.
    const size_t fights = kt::json::size(w.world().features["battle"]["fights"]);
    const uint64_t answers = w.repliesRead("cb");
    w.tap(Walker::byName(preview, "challenge"));
    // Energy, stamina and the win come before the record, the result and its drop after it.
    expectAnsweredFightAsBuilt(w, "cb", answers, 3, "the revenge");
    {
        Built head = w.built("cb");
        const Json::Value& taken = ReturnWarsProcessData::shared()->battleJson;
        // The keys stand in the order in which the answer holds their values. The reader takes one
        // number for each key, so changing the order here would compare energy with stamina.
        for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
            w.expect(std::string("the revenge's ") + key, kt::json::intAt(taken, key), head.i32());
    }
    expectResultAsBuilt(w);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the revenge's result",
        [&] { return (result = KeltoWarsResultLayer::existing()) != nullptr && result->getParent(); }, 120);
    const Json::Value& sent = w.world().features["battle"]["fights"];
    // Checked before the last entry is read: with exactly one fight added, the last entry must be
    // the revenge.
    w.expect("fights the server played", kt::json::size(sent), static_cast<int>(fights) + 1);
    w.expect("the revenge's mode", kt::json::intAt(sent[kt::json::size(sent) - 1], "mode"), 6);
    w.expect("the revenge's target", kt::json::intAt(sent[kt::json::size(sent) - 1], "target"), box::kRaider);
    // Either outcome is accepted, as long as the client and the server agree on it. The fight is
    // not forced to be won.
    w.expect("the revenge's outcome", ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : 0,
             kt::json::intAt(sent[kt::json::size(sent) - 1], "win"));
    w.say(std::string("the revenge plays its fight (\"cb\", mode 6) to its result: ") +
          (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost"));
    // The drop is taken only when the result has a panel with a child tagged 1. A result without
    // one goes straight on to the return button.
    if (engine::Node* chest = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(chest);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    // Being visible is not enough for a tap: the button's x must also be above 0, so the wait
    // lasts until it has been put in its place.
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    // The result and the fight under it are both required to be gone, since either could still
    // cover the village.
    w.until("the result to close",
            [] { return idle() && !KeltoWarsResultLayer::existing() && !KeltoWarsProcessLayer::existing(); });
    backToVillage(w);
}

// A request tab's rows against the requests the answer built: each row's name and text.
struct BuiltRequest {
    // The key is the applicant's number as decimal text for "lv" and the nation's id text for
    // "5m", where the name stays empty. The date is milliseconds, also as text.
    std::string key, name, date;
};
// One reader serves two lists that differ only at the start of an entry: withName reads a number
// and a name, without it a single string is read. The date follows in both.
std::vector<BuiltRequest> builtRequests(Walker& w, const char* code, bool withName) {
    Built b = w.built(code);
    std::vector<BuiltRequest> out;
    // A list the server no longer holds answers with a status and no body.
    if (!b.empty() && b.status() != 0) return out;
    const int n = b.i32();
    // The loop also stops when the reader runs out, so a count larger than the data does not add
    // endless empty entries. The check after the loop then reports the broken list.
    for (int i = 0; i < n && b.ok(); ++i) {
        BuiltRequest r;
        b.skip(1);
        r.key = withName ? std::to_string(b.i32()) : b.str();
        if (withName) r.name = b.str();
        r.date = b.str();
        out.push_back(r);
    }
    if (!b.ok()) w.fail(kExitStepMissed, std::string("the embedded answers built no whole \"") + code + "\" list");
    return out;
}

// Counts "row0", "row1" and so on up to the first missing name, so rows must be numbered without
// gaps.
int rowCount(KTMessageLayer* layer) {
    int rows = 0;
    while (Walker::byName(layer->listView, "row" + std::to_string(rows))) ++rows;
    return rows;
}

// Showing a request tab sends its list request, and the wait asks for that request as well as the
// tab itself. For "yj" this matters most, as openBox has already caused one, so an older count
// would not do.
void openRequestTab(Walker& w, KTMessageLayer* layer, int tab, const char* code, const std::string& what) {
    const size_t before = requestsRead(w, code);
    w.tap(layer->tabs[tab]);
    w.until(what, [&] { return idle() && layer->currentTab == tab && requestsRead(w, code) > before; });
}

// A request row's age: the seconds from the date the answer built (milliseconds as decimal
// text) to the client's server clock.
std::string ageOfDate(const std::string& date) {
    // The division turns milliseconds into the clock's seconds: the date "1700000000000" and a
    // server clock of 1700000090 give an age of 90.
    const long long since = ReturnBaseData::instance()->getCurrentServerTime() - std::atoll(date.c_str()) / 1000;
    // A date ahead of the client's clock counts as age 0. Without the lower bound the cast to
    // unsigned would turn a small negative age into a huge one.
    return TMStringFromSecondsPlainStyle(static_cast<unsigned>(std::clamp<long long>(since, 0, 0x7fffffff)));
}

std::string tipWith(int id, const std::string& name) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), {name});
}

// The coalition tab ("lv") lists the join applications the server keeps; one applicant's
// squad is looked at ("ct"), one is refused ("lw") and one taken in ("lt"), and the tab
// reads the applications again after each answer.
void coalitionTab(Walker& w, KTMessageLayer* layer) {
    openRequestTab(w, layer, KTMessageLayer::kUnionTab, "lv", "the coalition tab");
    // Used three times, each after a new "lv" answer. It reads the last one built, compares rows,
    // kept records and badge with it, and returns it so that the caller can choose the next
    // applicant.
    auto expectApplications = [&](const std::string& when) {
        const std::vector<BuiltRequest> built = builtRequests(w, "lv", true);
        w.expect(when + ": the applications", rowCount(layer), static_cast<int64_t>(built.size()));
        for (size_t i = 0; i < built.size(); ++i) {
            engine::Node* row = Walker::byName(layer->listView, "row" + std::to_string(i));
            const std::string which = when + ": application " + std::to_string(i + 1) + "'s ";
            w.expectShows(Walker::byName(row, "name"), which + "name", built[i].name);
            // The sentence is tip 50617 filled with the applicant's name, so the row must use the
            // same tip and not merely contain the name.
            w.expectShows(Walker::byName(row, "text"), which + "text", tipWith(50617, built[i].name));
            w.expectShows(Walker::byName(row, "age"), which + "age", ageOfDate(built[i].date));
            // The date as the menu and a later redraw read it.
            w.expect(
                which + "date kept",
                kt::json::stringAt(
                    kt::json::element(ReturnCoalitionData::shared()->applicationList, static_cast<int>(i)), "date"),
                built[i].date);
            w.expect(which + "player",
                     kt::json::intAt(
                         kt::json::element(ReturnCoalitionData::shared()->applicationList, static_cast<int>(i)), "id"),
                     std::stoi(built[i].key));
        }
        // The badge must go with the last application, so it is compared with the list being
        // non-empty rather than with a fixed state.
        w.expect(when + ": the tab's badge", layer->badges[KTMessageLayer::kUnionTab]->isVisible(), !built.empty());
        return built;
    };
    std::vector<BuiltRequest> built = expectApplications("the coalition tab");
    // One application is needed to refuse and another to accept. With fewer the walk reports a
    // missed step, not a wrong value.
    if (built.size() < 2) w.fail(kExitStepMissed, "two join applications");
    w.say("the coalition tab (\"lv\") lists " + std::to_string(built.size()) + " applications: " + built[0].name +
          ", " + built[1].name);
    // Returns the menu of the row at that index. The indices follow the latest list, so they must
    // be chosen again after the tab has been redrawn.
    auto menuOf = [&](size_t i, const std::string& what) {
        w.tap(Walker::byName(layer->listView, "row" + std::to_string(i)));
        KTMessageUnionMenu* menu = nullptr;
        w.until(what, [&] { return (menu = onPopups<KTMessageUnionMenu>()) != nullptr && menu->isShown; });
        return menu;
    };
    const size_t looks = requestsRead(w, "ct");
    tapButton(w, menuOf(0, "the first application's menu"), "look");
    w.until("the look's answer", [&] { return idle() && requestsRead(w, "ct") > looks; });
    // The applicant's number was read from the "lv" answer and the squad from "ct", so this shows
    // that the look button asked for the player of the tapped row.
    expectVisitedSquad(w, "ct", std::stoi(built[0].key), "the applicant's squad");
    w.say("its look button shows " + built[0].name + "'s squad (\"ct\")");
    w.until("the menu to close", [] { return onPopups<KTMessageUnionMenu>() == nullptr; });

    // Both counts are taken before the button is tapped, and the wait needs both to grow: the
    // action itself, then the list read again. Waiting for the action alone could compare the rows
    // before they were redrawn.
    const auto answered = [&](const char* button, size_t row, const char* code, const std::string& what) {
        const size_t reads = requestsRead(w, "lv");
        const size_t sent = requestsRead(w, code);
        tapButton(w, menuOf(row, what + "'s menu"), button);
        w.until(what, [&] { return idle() && requestsRead(w, code) > sent && requestsRead(w, "lv") > reads; });
        // The applications read again close the menu over them.
        w.expect(what + ": the menu closed by the list read again", onPopups<KTMessageUnionMenu>() == nullptr, true);
    };
    // A copy, because built is replaced after the refusal and a reference into it would dangle.
    const BuiltRequest refused = built[1];
    // The second row is refused so that the first keeps its index 0, ready to be accepted next.
    answered("refuse", 1, "lw", "the refusal");
    built = expectApplications("after the refusal");
    // A reference into the server's state, not a copy. The same name is read again after the
    // acceptance and must then show the new member.
    const Json::Value& coalition = w.world().features["coalition"]["own"];
    for (const Json::Value& a : coalition["applications"])
        w.expect("an application the server keeps after the refusal",
                 kt::json::intAt(a, "id") == std::stoi(refused.key), false);
    w.say("refused (\"lw\"): " + refused.name + " leaves the list the tab reads again (\"lv\")");
    // The list was just read again, and at(0) throws if it is empty instead of reading past its
    // end.
    const BuiltRequest taken = built.at(0);
    answered("agree", 0, "lt", "the acceptance");
    built = expectApplications("after the acceptance");
    bool member = false;
    for (const Json::Value& m : coalition["members"])
        member = member || kt::json::intAt(m, "id") == std::stoi(taken.key);
    w.expect("the applicant a member on the server", member, true);
    w.say("agreed (\"lt\"): " + taken.name + " joins; " + std::to_string(built.size()) + " application(s) left");
}

// The country-war tab ("5m") lists the alliance proposals the server keeps; one is
// refused ("5n" 0: no toast) and the tab reads them again.
void countryWarTab(Walker& w, KTMessageLayer* layer) {
    openRequestTab(w, layer, KTMessageLayer::kCountryWarTab, "5m", "the country-war tab");
    // The "5m" entries carry no name, only the nation's id as text, hence the false.
    const std::vector<BuiltRequest> built = builtRequests(w, "5m", false);
    w.expect("the proposals", rowCount(layer), static_cast<int64_t>(built.size()));
    if (built.empty()) w.fail(kExitStepMissed, "an alliance proposal");
    // The shown name is looked up in the client's static nation table under the number in the key,
    // so a key of "3" takes the name from entry 3.
    const std::string nation = kt::json::stringAt(
        kt::json::member(KTStatic::shared()->table(KTTable::WarBetweenNations), std::stoi(built[0].key)), "nationName");
    engine::Node* row = Walker::byName(layer->listView, "row0");
    w.expectShows(Walker::byName(row, "name"), "the proposing nation", nation);
    w.expectShows(Walker::byName(row, "text"), "the proposal's text", tipWith(51139, nation));
    w.expectShows(Walker::byName(row, "age"), "the proposal's age", ageOfDate(built[0].date));
    {
        const Json::Value& kept = kt::json::element(ReturnCountryWarData::shared()->allianceMessageJson, 0);
        w.expect("the proposal's nation kept", kt::json::stringAt(kept, "countryId"), built[0].key);
        w.expect("the proposal's date kept", kt::json::stringAt(kept, "date"), built[0].date);
    }
    w.say("the country-war tab (\"5m\") lists the proposal of " + nation + ": " + shown(row, "text"));
    w.tap(row);
    KTMessageCountryWarMenu* menu = nullptr;
    w.until("the proposal's menu",
            [&] { return (menu = onPopups<KTMessageCountryWarMenu>()) != nullptr && menu->isShown; });
    // Only the list read again is waited for. It follows the refusal, so once it is in, the toast
    // count and the server's proposals can be judged.
    const size_t reads = requestsRead(w, "5m");
    const size_t shownToasts = toasts(w).size();
    tapButton(w, menu, "refuse");
    w.until("the refusal", [&] { return idle() && requestsRead(w, "5m") > reads; });
    w.expect("the menu closed by the proposals read again", onPopups<KTMessageCountryWarMenu>() == nullptr, true);
    // A count of exactly 0 is asked for, so any toast raised since the button was tapped fails the
    // walk.
    w.expect("the refusal's toasts", static_cast<int64_t>(toasts(w).size() - shownToasts), 0);
    const Json::Value& kept = w.world().features["countrywar"]["proposals"];
    // The shown rows, the model's list and the server's list are compared by size, so the check
    // holds whatever number of proposals was there at the start.
    w.expect("the proposals the server keeps", rowCount(layer), kt::json::size(kept));
    w.expect("the proposals the model keeps", kt::json::size(ReturnCountryWarData::shared()->allianceMessageJson),
             kt::json::size(kept));
    bool allied = false;
    // The nation is matched by the number in its key. A refusal sent with the wrong choice would
    // also remove the proposal, and only this check would tell the two apart.
    for (const Json::Value& n : w.world().features["countrywar"]["nations"])
        allied = allied || (kt::json::intAt(n, "id") == std::stoi(built[0].key) && kt::json::intAt(n, "ally") != 0);
    w.expect("the refused nation an ally", allied, false);
    w.say("refused (\"5n\" 0): no toast, the tab reads the proposals again: " + std::to_string(rowCount(layer)) +
          " left");
}

// An arena team's invitation as the last "yj" answer built it.
struct BuiltInvitation {
    int team = 0;
    std::string name;
};
// Reads the entries in the order they were written: one skipped value, the team, the name. There
// is no date in them, unlike in the other two request lists.
std::vector<BuiltInvitation> builtInvitations(Walker& w) {
    Built b = w.built("yj");
    std::vector<BuiltInvitation> out;
    // A non-zero status means there is no list to read, so it gives an empty result, not a
    // failure.
    if (!b.empty() && b.status() != 0) return out;
    const int n = b.i32();
    for (int i = 0; i < n && b.ok(); ++i) {
        b.skip(1);
        BuiltInvitation in;
        in.team = b.i32();
        in.name = b.str();
        out.push_back(in);
    }
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole \"yj\" list");
    return out;
}

// The tab's rows and the arena model's invitations against the invitations the answer
// built, and those against the teams whose invitations the server keeps.
std::vector<BuiltInvitation> expectInvitations(Walker& w, KTMessageLayer* layer, const std::string& when) {
    // Three holders of the list must agree in size before their entries are compared: the built
    // answer, the client's arena model and the server's standing invitations.
    const std::vector<BuiltInvitation> built = builtInvitations(w);
    w.expect(when + ": the invitations", rowCount(layer), static_cast<int64_t>(built.size()));
    const Json::Value& held = ReturnArenaData::shared()->inviteMessages;
    w.expect(when + ": the invitations kept", kt::json::size(held), static_cast<int64_t>(built.size()));
    const Json::Value& standing = worldMail(w)["invitations"];
    w.expect(when + ": the invitations the server keeps", kt::json::size(standing), static_cast<int64_t>(built.size()));
    for (size_t i = 0; i < built.size(); ++i) {
        const int at = static_cast<int>(i);
        engine::Node* row = Walker::byName(layer->listView, "row" + std::to_string(i));
        const std::string which = when + ": invitation " + std::to_string(i + 1) + "'s ";
        w.expectShows(Walker::byName(row, "name"), which + "team", built[i].name);
        w.expectShows(Walker::byName(row, "text"), which + "text",
                      TMSafeFormat("%s 战队邀请你加入！", {built[i].name}));
        // The age is a fixed text meaning within 24 hours, since the answer gives no date from
        // which one could be worked out.
        w.expectShows(Walker::byName(row, "age"), which + "age", "24小时内");
        w.expect(which + "team kept", kt::json::intAt(kt::json::element(held, at), "inviteTeamId"), built[i].team);
        w.expect(which + "team name kept", kt::json::stringAt(kt::json::element(held, at), "inviteTeamName"),
                 built[i].name);
        // The server keeps bare team numbers, and they are compared place by place, so its order
        // must match the rows as well.
        w.expect(which + "team on the server", kt::json::toInt(kt::json::element(standing, at)), built[i].team);
    }
    w.expect(when + ": the tab's badge", layer->badges[KTMessageLayer::kArenaTab]->isVisible(), !built.empty());
    return built;
}

// The roster shown against the members the last "ym" answer built: each row's name, level
// and the heroes of the squad its tab shows (at most three).
void expectRoster(Walker& w, VisitTeamLayer* roster, const std::string& when) {
    // Takes a new reader on each call, so the defence tab's check starts again from the member
    // count instead of where the attack tab's check ended.
    Built b = w.built("ym");
    const int n = b.i32();
    w.expect(when + ": the members", roster->scrollView->itemTotal, n);
    for (int i = 0; i < n && b.ok(); ++i) {
        b.skip(1);
        const int id = b.i32();
        const std::string name = b.str();
        const int level = b.i32();
        // The member's id as the roster's model keeps it, which no row shows.
        w.expect(when + ": member " + std::to_string(i + 1) + "'s id kept",
                 kt::json::intAt(kt::json::element(ReturnArenaData::shared()->teamPlayers(), i), "playerId"), id);
        // Both squads are read for each member although only one is compared. Skipping the other
        // would leave the reader in the middle of this member when the next one starts.
        std::vector<int> squads[2];
        for (std::vector<int>& squad : squads) {
            // The count is held between 0 and 64 before the vector is resized, so a broken answer
            // with a count of -1 gives an empty squad rather than an enormous allocation.
            squad.resize(static_cast<size_t>(std::clamp(b.i32(), 0, 64)));
            for (int& id : squad) id = b.i32();
        }
        engine::Node* row = roster->scrollView->getContainer()->getChildByTag(i);
        const std::string which = when + ": member " + std::to_string(i + 1) + "'s ";
        w.expectShows(Walker::byName(row, "name"), which + "name", name);
        w.expectShows(Walker::byName(row, "level"), which + "level", TMFormat("Lv：%d", level));
        std::string wanted, faces;
        const std::vector<int>& squad = squads[roster->currentTab == 0 ? 0 : 1];
        // Only the first three slots count, and an empty slot, 0, is left out but still uses up
        // its place: 101, 0, 205, 300 gives "101 205 ".
        for (size_t h = 0; h < squad.size() && h < 3; ++h)
            if (squad[h] != 0) wanted += std::to_string(squad[h]) + " ";
        // A std::function, because the lambda calls itself by name. It visits a node before its
        // children, in child order, so the cards must stand in the tree in squad order for the two
        // texts to match.
        const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* face = dynamic_cast<PageOfCard*>(node)) faces += std::to_string(face->shownTypeId) + " ";
            for (engine::Node* c : node->getChildren()) collect(c);
        };
        if (row) collect(row);
        w.expect(which + "heroes", faces, wanted);
    }
    // Checked after the loop, which ends early when the reader runs out. Without it a cut-off
    // answer would pass with only its first members compared.
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole roster");
}

KTMessageArenaMenu* arenaMenu(Walker& w, KTMessageLayer* layer, size_t row, const std::string& what) {
    w.tap(w.need(what, [&] { return Walker::byName(layer->listView, "row" + std::to_string(row)); }));
    KTMessageArenaMenu* menu = nullptr;
    w.until(what + "'s menu", [&] { return (menu = onPopups<KTMessageArenaMenu>()) != nullptr && menu->isShown; });
    return menu;
}

// The arena tab ("yj") lists the teams that ask the player to join; the first one's look
// button shows its members ("ym"), the second is refused ("yl"), which the server drops and
// the tab reads the invitations again ("yj").
void arenaTab(Walker& w, KTMessageLayer* layer) {
    openRequestTab(w, layer, KTMessageLayer::kArenaTab, "yj", "the arena tab");
    std::vector<BuiltInvitation> built = expectInvitations(w, layer, "the arena tab");
    // One team is only looked at and stays on the list, the other is refused, so two are needed.
    if (built.size() < 2) w.fail(kExitStepMissed, "two arena invitations");
    w.say("the arena tab (\"yj\") lists " + std::to_string(built.size()) + " invitations: " + built[0].name + ", " +
          built[1].name);

    const BuiltInvitation looked = built[0];
    KTMessageArenaMenu* menu = arenaMenu(w, layer, 0, "the first invitation");
    const size_t looks = requestsRead(w, "ym");
    tapButton(w, menu, "look");
    VisitTeamLayer* roster = nullptr;
    // The tests run from left to right, so the roster is looked for only when the screen is idle
    // and its answer has been asked for. That keeps an earlier top layer from being taken.
    w.until("the inviting team's roster",
            [&] { return idle() && requestsRead(w, "ym") > looks && (roster = onTop<VisitTeamLayer>()) != nullptr; });
    w.expect("the menu closed by the roster", onPopups<KTMessageArenaMenu>() == nullptr, true);
    // The server notes the team it was asked about, which shows that the tapped row's team was
    // sent and not simply that some roster came back.
    w.expect("the team the server was asked for", kt::json::intAt(worldMail(w)["lookedAt"], "team"), looked.team);
    w.expectShows(Walker::byName(roster, "title"), "the roster's title", looked.name);
    expectRoster(w, roster, looked.name + "'s attack roster");
    w.tap(roster->defenceTab);
    // The scroll view is required along with the tab number, because expectRoster uses it at once
    // and a tab change may rebuild it.
    w.until("the roster's defence tab", [roster] { return roster->currentTab == 1 && roster->scrollView; });
    expectRoster(w, roster, looked.name + "'s defence roster");
    w.say("its look button shows " + looked.name +
          "'s members (\"ym\"): " + std::to_string(roster->scrollView->itemTotal) + ", first " +
          shown(roster->scrollView->getContainer()->getChildByTag(0), "name"));
    {
        // The wait below keeps calling getParent on the roster while it is being removed. This
        // reference keeps the object alive until the block ends; without it the parent's release
        // could free the roster during the wait.
        const engine::RefPtr<VisitTeamLayer> keep(roster);
        w.tap(roster->closeBtn);
        w.until("the roster to close", [roster] { return !roster->getParent(); });
    }
    // The same layer must come back on top, since the second invitation is tapped through the
    // pointer held from before the roster.
    w.until("the message box again", [&] { return idle() && onTop<KTMessageLayer>() == layer; });

    // Copied before built is replaced below, as it is still needed for the checks after the
    // refusal.
    const BuiltInvitation refused = built[1];
    menu = arenaMenu(w, layer, 1, "the second invitation");
    const size_t reads = requestsRead(w, "yj");
    const size_t sent = requestsRead(w, "yl");
    tapButton(w, menu, "refuse");
    // Waits for the refusal and for the invitations read again. The rows are compared afterwards
    // with the newest "yj" answer, which would otherwise still be the old one.
    w.until("the refusal", [&] { return idle() && requestsRead(w, "yl") > sent && requestsRead(w, "yj") > reads; });
    w.expect("the menu closed by the refusal", onPopups<KTMessageArenaMenu>() == nullptr, true);
    const Json::Value& dropped = worldMail(w)["refusedTeams"];
    // The last entry is the one compared, so earlier refusals kept by the server would not disturb
    // the check.
    w.expect("the team the server was refused",
             kt::json::toInt(kt::json::element(dropped, kt::json::size(dropped) - 1)), refused.team);
    built = expectInvitations(w, layer, "after the refusal");
    for (const BuiltInvitation& b : built) w.expect("a refused team still listed", b.team == refused.team, false);
    w.say("refused (\"yl\"): " + refused.name +
          " leaves the list the tab reads again (\"yj\"): " + std::to_string(built.size()) + " left");
}

// The three tabs share one opened box. None of them closes it, so it is closed once here, after
// the arena tab has returned to it.
void requestTabs(Walker& w) {
    KTMessageLayer* layer = openBox(w);
    coalitionTab(w, layer);
    countryWarTab(w, layer);
    arenaTab(w, layer);
    w.tap(layer->closeBtn);
    w.until("the message box to close", [] { return onTop<KTMessageLayer>() == nullptr; });
    backToVillage(w);
}

}  // namespace

void addMailWalk(WalkTable& table) {
    // Registered to run once, for the reason given with it: a second run against the same server
    // would find the gift already taken, and the absolute counts of requests, notes and blocks
    // would no longer fit.
    table.addOnce(
        "mail",
        [](Walker& w) {
            // The steps up to the top-up share this layer. Their order matters: the note is
            // answered before its writer is blocked, and the gift is taken before the bag, the new
            // mailbox and the deletion rely on it.
            KTMessageLayer* layer = openBox(w);
            fightTab(w, layer);
            noteBack(w, layer);
            blockWriter(w, layer);
            takeGift(w, layer);
            topUpBack(w, layer);
            // From here on the first box is done with. Each later step that needs the mailbox
            // opens it again from the village, so each step must end there.
            sealsInBag(w);
            revenge(w);
            deleteGift(w);
            requestTabs(w);
        },
        "the gift's attachment is taken once");
}

}  // namespace kt::walks
