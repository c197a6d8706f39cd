// The timed events. The server grants eleven lottery tickets; the launcher's lottery button
// opens the window ("ar"), one draw ("as") opens the reward display, ten draws their result
// popup, and the first score tier is claimed ("at"). The notice board's event notice links to
// the ships ("rd": the screen opens on the first ship not repaired; its ranking "re" and the
// rank rewards) and to the group buy ("av": the tree and its tiers). The scratch card ("eg")
// is scratched to its prize and its coin rain; the server says the noodle meal is there and
// the noodle popup eats it ("es"); the lucky cat ("kt") is played once ("ks") to its coin
// rain. Every screen and popup is closed by its own button; every value is checked against
// what the embedded answers give (answers/TimedEvents.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Events/ChristmasLayer.h"
#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"
#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ScreenGrupBuy.h"
#include "Classes/UI/ScreenUI/Events/ScreenShipMaster.h"
#include "Classes/UI/ScreenUI/Events/ScreenZCMLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "engine/Director.h"
#include "framework/TMPhysics.h"
#include "framework/TMUtils.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/answers/BossClock.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
// The walk takes its expectations from the answers' side: the grant is the body pushed as "up",
// the scores are the thresholds in tier order, and each pay is a pair whose first amount the
// preview shows in thousands and whose second it shows whole.
Bytes timedEventsGrantBody();
std::vector<int32_t> lotteryTierScores();
std::vector<std::pair<int32_t, int32_t>> lotteryTierPays();
}  // namespace kt::services

namespace kt::walks {

// The notices the board took against the last "ma" as built (Notice.cpp).
void expectNoticesAsBuilt(Walker& w);

namespace {

ReturnBaseData* record() { return ReturnBaseData::instance(); }
std::string shown(engine::Node* in, const char* name) { return Walker::textOf(Walker::byName(in, name)); }
int tickets() { return record()->getItemCount(ReturnChristmasData::kTicketId); }
// The server's own record of these events. It is looked up on each call, so a key read after an
// answer gives the value that answer left, while an expectation read before it would be stale.
const Json::Value& events(Walker& w) { return w.world().features["timedevents"]; }
int eventsValue(Walker& w, const char* key) { return kt::json::intAt(events(w), key); }

// Reaches a launcher button by the path it needs. With `activity` the activity menu is opened
// first, "annButt.png" goes through the main menu, and other images are tapped directly. The
// button is looked up only once its menu reports itself open, and a missing button ends the walk
// with its image name.
void press(Walker& w, bool activity, const char* image) {
    VillageMenu* menu = VillageMenu::shared();
    if (activity || std::string(image) == "annButt.png") {
        w.tap(menu->getButton(activity ? "zjm_huodong.png" : "mainMenuButt.png"));
        w.until(activity ? "the activity menu" : "the main menu",
                [&] { return activity ? menu->isActivityMenuOpen() : menu->isMainMenuOpen(); });
    }
    TMButton* button = menu->getButton(image);
    if (!button) w.fail(kExitStepMissed, std::string("the launcher button ") + image);
    w.tap(button);
}

void closeScreen(Walker& w, KTLayer* screen, const std::string& what) {
    // The reference keeps the screen's memory alive after the stack lets go of it. Without it the
    // wait would compare a dangling pointer, and a new screen at the same address could look like
    // the old one.
    const engine::RefPtr<KTLayer> held(screen);
    w.tap(screen->closeBtn);
    w.until(what + " closed by its back button",
            [&] { return !ScreenUI::instance()->getScreenStack()->containsObject(held.get()); });
}

// The money and the thing of a draw's (or a claim's) reward record as the answers built it.
struct Reward {
    // Each "after" is the total that the record gives beside its gain. `stack` is the record id
    // under which the thing enters the bag and `item` its props index; zeros mean that the record
    // held no such thing.
    int silver = 0, silverAfter = 0, gold = 0, goldAfter = 0;
    int stack = 0, item = 0, added = 0;
};
// Reads one reward record and leaves the reader exactly behind it. The fields must be taken in
// this order and to the end, because in a draw's answer the next record follows directly. Lists
// that are not compared are skipped by size: three cards pass over 15 values. With several things
// in a record, the last one is kept.
Reward readReward(Built& b) {
    Reward r;
    b.i32();
    r.silver = b.i32();
    r.silverAfter = b.i32();
    r.gold = b.i32();
    r.goldAfter = b.i32();
    b.skip(b.i32() * 5);  // cards
    const int things = b.i32();
    for (int i = 0; i < things; ++i) {
        b.skip(1);
        r.stack = b.i32();
        r.item = b.i32();
        r.added = b.i32();
        b.skip(1);
    }
    b.skip(b.i32() * 5);  // gems
    return r;
}

// The amounts the gain toasts of that tip ("@1" marks the amount) show, oldest first.
std::vector<std::string> toastAmounts(Walker& w, int tip) {
    // Turns toast texts back into amounts by cutting off the tip's text before and after the mark.
    // For a tip such as "+@1 gold", a toast "+250 gold" gives "250".
    const std::string text = KTStatic::shared()->getTipByID(tip);
    const size_t mark = text.find("@1");
    std::vector<std::string> found;
    // A tip without the mark cannot be matched, so it yields no amounts.
    if (mark == std::string::npos) return found;
    const std::string head = text.substr(0, mark), tail = text.substr(mark + 2);
    // The strict size test asks for at least one character of amount, and it keeps the head and
    // the tail from overlapping in a short toast.
    for (const std::string& t : toasts(w))
        if (t.size() > head.size() + tail.size() && t.compare(0, head.size(), head) == 0 &&
            t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
            found.push_back(t.substr(head.size(), t.size() - head.size() - tail.size()));
    return found;
}

// The gold (50128) and silver (50258) toasts opened since `gold` and `silver` of them stood,
// against the gains as built: one toast per gain of at least one.
void expectGainToasts(Walker& w, const std::vector<std::pair<int, int>>& gains, size_t gold, size_t silver,
                      const std::string& what) {
    // Joins the amounts from index `from` on with blanks. When there are no more toasts than
    // `from`, the result is empty, which matches gains that should show none.
    const auto since = [](const std::vector<std::string>& all, size_t from) {
        std::string out;
        for (size_t i = from; i < all.size(); ++i) out += (out.empty() ? "" : " ") + all[i];
        return out;
    };
    std::string wantedGold, wantedSilver;
    // Gains are listed one by one and not summed, so number and order count too: {0, 500} and {10,
    // 500} want the gold text "10" and the silver text "500 500".
    for (const auto& [g, s] : gains) {
        if (g >= 1) wantedGold += (wantedGold.empty() ? "" : " ") + std::to_string(g);
        if (s >= 1) wantedSilver += (wantedSilver.empty() ? "" : " ") + std::to_string(s);
    }
    w.expect("the gold toasts of " + what, since(toastAmounts(w, 50128), gold), wantedGold);
    w.expect("the silver toasts of " + what, since(toastAmounts(w, 50258), silver), wantedSilver);
}

// A lottery draw's answer: the tickets and score left, then each draw's record.
struct Draws {
    int tickets = 0, score = 0;
    std::vector<Reward> draws;
    // The draws' silver together, for comparing with the change in the player's silver over the
    // whole answer.
    int silver() const {
        int sum = 0;
        for (const Reward& r : draws) sum += r.silver;
        return sum;
    }
};
// Rebuilds the last "as" answer for one draw as well as for ten, since the body carries its own
// draw count.
Draws lastDraws(Walker& w) {
    Built b = w.built("as");
    Draws d;
    d.tickets = b.i32();
    d.score = b.i32();
    const int n = b.i32();
    // The loop also stops when the body runs short, so a wrong count cannot keep it reading; the
    // check below then fails the walk instead of comparing half-read draws.
    for (int i = 0; i < n && b.ok(); ++i) d.draws.push_back(readReward(b));
    if (!b.ok() || b.status() != 0) w.fail(kExitStepMissed, "the embedded answers built no whole draw");
    return d;
}

// The score tiers the server would pay now: reached and not claimed.
int claimableTiers(Walker& w) {
    const std::vector<int32_t> scores = kt::services::lotteryTierScores();
    const Json::Value& claimed = kt::json::member(events(w), "claimed");
    int n = 0;
    // With thresholds 10, 20 and 30, a score of 25 and only the first tier claimed, the result is
    // 1: the first is used up and the third is not reached. A score equal to the threshold counts
    // as reached.
    for (size_t i = 0; i < scores.size(); ++i)
        if (eventsValue(w, "score") >= scores[i] &&
            kt::json::toInt(kt::json::element(claimed, static_cast<int>(i))) == 0)
            ++n;
    return n;
}

// Each score tier reads what the server holds of it: claimed, to claim, or the score it asks.
void expectTierStates(Walker& w, ChristmasRewardView* view, const std::string& when) {
    const std::vector<int32_t> scores = kt::services::lotteryTierScores();
    const Json::Value& claimed = kt::json::member(events(w), "claimed");
    for (size_t i = 0; i < scores.size(); ++i) {
        std::string wanted = std::to_string(scores[i]);
        // Claimed is tested before reached, because a claimed tier is normally reached as well and
        // would otherwise be expected to read as still claimable.
        if (kt::json::toInt(kt::json::element(claimed, static_cast<int>(i))) != 0) {
            wanted = KTStatic::shared()->getTipByID(51317);
        } else if (eventsValue(w, "score") >= scores[i]) {
            wanted = KTStatic::shared()->getTipByID(51318);
        }
        const std::string name = "state" + std::to_string(i);
        w.expectShows(Walker::byName(view, name), "tier " + std::to_string(i + 1) + " " + when, wanted);
    }
}

// The claim flags the score rewards draw from against the ones the answer `code` built
// (after the score for "ar").
void expectClaimsKept(Walker& w, const char* code, const std::string& when) {
    Built b = w.built(code);
    // The "ar" body opens with the score while "at" starts at the flags. Without this skip the
    // score would be taken for the number of flags.
    if (std::string(code) == "ar") b.skip(1);
    const int n = b.i32();
    ReturnChristmasData* kept = ReturnChristmasData::shared();
    // The count is compared before the flags, so a list kept too short or too long shows up as
    // such and not only as a wrong flag.
    w.expect("the claim flags kept " + when, kt::json::size(kt::json::member(kept->receiveJson, "receive")), n);
    for (int i = 0; i < n && b.ok(); ++i)
        w.expect("tier " + std::to_string(i + 1) + "'s claim flag kept " + when, kept->claimFlag(i), b.i32());
}

void expectTickets(Walker& w, ChristmasLayer* window, const std::string& when) {
    // The label and the bag are two separate readings of the same number, so each is held against
    // the server's count; one could be updated without the other.
    w.expectShows(Walker::byName(window, "tickets"), "the tickets " + when, std::to_string(eventsValue(w, "tickets")));
    w.expect("the tickets in the bag " + when, tickets(), eventsValue(w, "tickets"));
}

void walkLottery(Walker& w) {
    w.until("the home screen", [] { return idle() && atHome(); });
    // The grant comes as a pushed player update, so no request is waited for; the sign that it
    // arrived is the ticket count in the bag.
    w.services()->game().pushReply("up", 0, kt::services::timedEventsGrantBody());
    w.until("the lottery tickets granted", [] { return tickets() > 0; });
    press(w, false, "shengdanshu.png");
    ChristmasLayer* window = nullptr;
    w.until("the lottery window", [&] { return idle() && (window = onTop<ChristmasLayer>()) != nullptr; });
    expectTickets(w, window, "granted");
    expectClaimsKept(w, "ar", "at first");
    {
        // The score rewards show the score the window's answer gave, before any draw.
        w.tap(window->prizeButton);
        ChristmasRewardView* view = nullptr;
        w.until("the score rewards at first", [&] { return (view = onTop<ChristmasRewardView>()) != nullptr; });
        Built opened = w.built("ar");
        w.expectIn("the score rewards' score at first", shown(view, "score"), std::to_string(opened.i32()));
        expectTierStates(w, view, "at first");
        closeScreen(w, view, "the score rewards at first");
    }
    w.say("the launcher's lottery button opens the window (\"ar\"): " + shown(window, "tickets") + " tickets, score " +
          std::to_string(ReturnChristmasData::shared()->score));

    // The silver and the number of "as" answers are noted before the tap. The checks below measure
    // the change from here, and the wait needs an answer newer than this count.
    int silver = record()->getSilver();
    size_t draws = requestsRead(w, "as");
    // The gain toasts before go first, so the ones counted after are this draw's.
    w.until("the toasts before the draw to go",
            [&] { return toastAmounts(w, 50128).empty() && toastAmounts(w, 50258).empty(); });
    // Zero is right as a starting point only because the wait above has seen both kinds of toast
    // gone.
    size_t goldToasts = 0, silverToasts = 0;
    w.tap(window->oneButton);
    w.until("the one draw's answer", [&] { return idle() && requestsRead(w, "as") > draws; });
    {
        // Toasts go away by themselves, so they are compared as soon as the draw is answered and
        // before the wait for the reward display.
        std::vector<std::pair<int, int>> gains;
        for (const Reward& r : lastDraws(w).draws) gains.emplace_back(r.gold, r.silver);
        expectGainToasts(w, gains, goldToasts, silverToasts, "one draw");
    }
    expectTickets(w, window, "once one draw is answered");
    w.until("the one draw's display", [] { return idle() && onPopups<KTRewardLayer>() != nullptr; });
    const Draws one = lastDraws(w);
    w.expect("the draws of one", static_cast<int64_t>(one.draws.size()), 1);
    // Silver is checked in two ways: the change against the draw's own record, and below it the
    // total against the server's player. A gain applied twice fails both.
    w.expect("the silver one draw gave", record()->getSilver() - silver, one.silver());
    w.expect("the silver after one draw", record()->getSilver(), w.world().player.silver);
    w.expect("the gold after one draw", record()->getGold(), w.world().player.gold);
    w.expect("the charms one draw gave", record()->getItemCount(one.draws.front().item), eventsValue(w, "charms"));
    // The thing is looked up by the record id its draw gave, which proves more than the count
    // above: the entry must sit under that id and carry the right props index. std::as_const makes
    // this a lookup through a const record.
    w.expect("the bag's entry " + std::to_string(one.draws.front().stack) + " of one draw",
             kt::json::intAt(std::as_const(*record()).getCardJson(4, one.draws.front().stack), "props_index"),
             one.draws.front().item);
    // Compared a second time now that the display is open, so that opening it is seen to leave the
    // ticket count alone.
    expectTickets(w, window, "after one draw");
    w.expect("the score after one draw", ReturnChristmasData::shared()->score, one.score);
    w.say("one draw (\"as\"): silver +" + std::to_string(record()->getSilver() - silver) + ", " +
          std::to_string(record()->getItemCount(one.draws.front().item)) + " Holly Charms, tickets " +
          shown(window, "tickets") + ", score " + std::to_string(ReturnChristmasData::shared()->score));
    collectRewards(w);

    silver = record()->getSilver();
    draws = requestsRead(w, "as");
    // Counted and not set to zero as for the single draw, because this time nothing waits for
    // older toasts to go.
    goldToasts = toastAmounts(w, 50128).size();
    silverToasts = toastAmounts(w, 50258).size();
    w.tap(window->tenButton);
    w.until("the ten draws' answer", [&] { return idle() && requestsRead(w, "as") > draws; });
    {
        std::vector<std::pair<int, int>> gains;
        for (const Reward& r : lastDraws(w).draws) gains.emplace_back(r.gold, r.silver);
        expectGainToasts(w, gains, goldToasts, silverToasts, "ten draws");
    }
    expectTickets(w, window, "once ten draws are answered");
    ChristmasContinuationResult* ten = nullptr;
    w.until("the ten draws' result", [&] { return idle() && (ten = onPopups<ChristmasContinuationResult>()); });
    const Draws many = lastDraws(w);
    // The result popup names a node "draw" plus the index for a draw that shows a thing. Their
    // number must equal the draws whose record added something: if three of ten did, three
    // pictures are expected. `candy` ends up as the props index of the last such thing.
    int pictures = 0, things = 0, candy = 0;
    for (size_t i = 0; i < many.draws.size(); ++i) {
        const bool picture = Walker::byName(ten, ("draw" + std::to_string(i)).c_str()) != nullptr;
        pictures += picture ? 1 : 0;
        if (many.draws[i].added > 0) {
            ++things;
            candy = many.draws[i].item;
        }
    }
    w.expect("the draws that show a thing", pictures, things);
    // The first of a thing makes its bag entry under the record id its draw gives.
    for (const Reward& r : many.draws)
        if (r.added > 0)
            w.expect("the bag's entry " + std::to_string(r.stack) + " of ten draws",
                     kt::json::intAt(std::as_const(*record()).getCardJson(4, r.stack), "props_index"), r.item);
    // `silver` was noted after the single draw, so the difference belongs to the ten draws alone.
    w.expect("the silver of ten draws", record()->getSilver() - silver, many.silver());
    w.expect("the silver after ten draws", record()->getSilver(), w.world().player.silver);
    w.expect("the gold after ten draws", record()->getGold(), w.world().player.gold);
    w.expect("the candies owned", record()->getItemCount(candy), eventsValue(w, "candies"));
    w.expect("the score after ten draws", ReturnChristmasData::shared()->score, eventsValue(w, "score"));
    w.say("ten draws show " + std::to_string(pictures) + " Star Candies (" +
          std::to_string(record()->getItemCount(candy)) + " owned) and silver +" +
          std::to_string(record()->getSilver() - silver) + "; tickets " + shown(window, "tickets"));
    w.tap(ten->closeBtn);
    w.until("the result closed", [] { return onPopups<ChristmasContinuationResult>() == nullptr; });
    // The result popup being gone is not enough; the window is used again only when its draw
    // button takes touches.
    w.until("the buttons back", [&] { return window->oneButton->isTouchEnabled(); });
    expectTickets(w, window, "after ten draws");
    // A hidden dot counts as zero tiers, so this one comparison covers both the client's own count
    // and whether the dot is shown.
    w.expect("the red dot's claimable tiers", window->redDot->isVisible() ? ReturnChristmasData::getRewardCnt() : 0,
             claimableTiers(w));
    w.expectShows(window->redDot->getNumberLabel(), "the red dot", std::to_string(claimableTiers(w)));
    w.say("the prize button's red dot shows " + Walker::textOf(window->redDot->getNumberLabel()));

    w.tap(window->prizeButton);
    ChristmasRewardView* view = nullptr;
    w.until("the score rewards", [&] { return (view = onTop<ChristmasRewardView>()) != nullptr; });
    w.expectIn("the score rewards' score", shown(view, "score"), std::to_string(eventsValue(w, "score")));
    expectTierStates(w, view, "before the claim");
    w.say("the score rewards: " + shown(view, "score") + ", tiers " + shown(view, "state0") + " / " +
          shown(view, "state1") + " / " + shown(view, "state2"));
    // Everything the claim changes is noted before the tap: silver, gold, the number of "at"
    // answers and the toasts already standing.
    silver = record()->getSilver();
    const int gold = record()->getGold();
    const size_t claims = requestsRead(w, "at");
    goldToasts = toastAmounts(w, 50128).size();
    silverToasts = toastAmounts(w, 50258).size();
    w.tap(view->tierButtons[0]);
    w.until("the first tier's claim answered", [&] { return idle() && requestsRead(w, "at") > claims; });
    Built claim = w.built("at");
    // The "at" body holds the number of flags, the flags and then the reward record. The flags are
    // passed over here to reach the reward; expectClaimsKept reads them from a fresh copy further
    // down.
    const int tiers = claim.i32();
    claim.skip(tiers);
    const Reward paid = readReward(claim);
    expectGainToasts(w, {{paid.gold, paid.silver}}, goldToasts, silverToasts, "the first tier's claim");
    w.expect("the first tier's silver", record()->getSilver() - silver, paid.silver);
    w.expect("the first tier's gold", record()->getGold() - gold, paid.gold);
    // This looks at the server's record, so it proves that the claim was booked there; the two
    // calls below check what the view shows and what the client keeps.
    w.expect("the first tier claimed", kt::json::toInt(kt::json::element(kt::json::member(events(w), "claimed"), 0)),
             1);
    expectTierStates(w, view, "after the claim");
    expectClaimsKept(w, "at", "after the claim");
    // Only shown or hidden is compared here. The dot has to stay while another tier can still be
    // claimed and go once none can.
    w.expect("the red dot after the claim", window->redDot->isVisible() ? 1 : 0, claimableTiers(w) > 0 ? 1 : 0);
    w.say("its first tier claimed (\"at\"): silver +" + std::to_string(paid.silver) + ", it reads " +
          shown(view, "state0") + " and the red dot is gone");
    w.expect("silver after the claim", record()->getSilver(), w.world().player.silver);
    // Claimed, the tier previews what it paid.
    w.tap(view->tierButtons[0]);
    ChristmasRewardPopupLayer* preview = nullptr;
    // The cells are awaited along with the popup, because the checks below take the first cell,
    // and front() on an empty list is undefined.
    w.until("the first tier's preview",
            [&] { return (preview = onPopups<ChristmasRewardPopupLayer>()) != nullptr && !preview->cells.empty(); });
    // The preview shortens silver to whole thousands by integer division: 5000 reads "x5k".
    w.expectShows(Walker::byName(preview->cells.front(), "count"), "the preview's silver",
                  "x" + std::to_string(paid.silver / 1000) + "k");
    w.say("pressed again it previews its rewards: silver " + shown(preview->cells.front(), "count") + ", " +
          std::to_string(preview->cells.size()) + " cell(s)");
    w.tap(preview->okButton);
    w.until("the preview closed", [] { return onPopups<ChristmasRewardPopupLayer>() == nullptr; });
    // The last tier, out of the score's reach, previews what the server would pay for it.
    {
        const auto pays = kt::services::lotteryTierPays();
        const size_t last = pays.size() - 1;
        // Tested before `last` is used on the buttons: the index comes from the list of pays and
        // is valid for the buttons only when both have the same size.
        if (view->tierButtons.size() != pays.size()) w.fail(kExitStepMissed, "a button for every score tier");
        w.tap(view->tierButtons[last]);
        w.until("the last tier's preview", [&] {
            return (preview = onPopups<ChristmasRewardPopupLayer>()) != nullptr && !preview->cells.empty();
        });
        // An amount of zero gets no cell, and the first amount comes before the second. A pay of
        // (20000, 50) wants "x20k" and "x50", while (20000, 0) wants "x20k" alone.
        std::vector<std::string> wanted;
        if (pays[last].first != 0) wanted.push_back("x" + std::to_string(pays[last].first / 1000) + "k");
        if (pays[last].second != 0) wanted.push_back("x" + std::to_string(pays[last].second));
        w.expect("the last tier's preview cells", static_cast<int64_t>(preview->cells.size()),
                 static_cast<int64_t>(wanted.size()));
        // Bounded by both lists, so a preview with too few cells is not read past its end.
        for (size_t i = 0; i < wanted.size() && i < preview->cells.size(); ++i)
            w.expectShows(Walker::byName(preview->cells[i], "count"),
                          "the last tier's preview cell " + std::to_string(i + 1), wanted[i]);
        w.say("the last tier, not reached, previews " + shown(preview->cells.front(), "count"));
        w.tap(preview->okButton);
        w.until("the last preview closed", [] { return onPopups<ChristmasRewardPopupLayer>() == nullptr; });
    }
    // The score rewards were opened from the lottery window and lie above it, so they close first;
    // the window's rules and its back button can be used after that.
    closeScreen(w, view, "the score rewards");
    readRules(w, window, "the lottery", ChristmasDetailPopup::kRuleCount);
    closeScreen(w, window, "the lottery window");
    w.until("the home screen", [] { return idle() && atHome(); });
}

KTNoticeLayer* openBoard() {
    // A board can still be on the popup stack when it has already left the scene, so it counts as
    // open only while it has a parent. The wait for the closed board relies on null from here.
    for (engine::Object* o : *ScreenUI::instance()->getPopupStack())
        if (auto* b = dynamic_cast<KTNoticeLayer*>(o); b && b->getParent()) return b;
    return nullptr;
}

// A button of the board's list by its tag (titles: the notice index; links: index x 100 + link).
TMButton* taggedButton(KTNoticeLayer* board, int tag) {
    // Searches the whole tree under the list with a stack of its own, so buttons nested at any
    // depth are found. By the tag scheme, the third notice (index 2) has its title at tag 2 and
    // its first two links at 200 and 201. Null means that no such button exists at the moment, as
    // with the links of a folded notice.
    std::vector<engine::Node*> todo{board->getList()};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (auto* b = dynamic_cast<TMButton*>(n); b && b->getTag() == tag) return b;
        for (engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    return nullptr;
}

// The first text shown under a node, else empty.
std::string firstText(engine::Node* root) {
    // Nodes are taken from the front and children added at the back, so the search goes level by
    // level: a label close to the root wins over one deeper down, and siblings keep their order.
    std::vector<engine::Node*> todo{root};
    while (!todo.empty()) {
        engine::Node* n = todo.front();
        todo.erase(todo.begin());
        if (const std::string t = Walker::textOf(n); !t.empty()) return t;
        for (engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    return {};
}

// The unfolded event notice's link buttons against the link names the board's answer built.
void expectEventLinks(Walker& w, KTNoticeLayer* board) {
    // Walks through the whole "ma" body, because its values have no index: the third notice can be
    // reached only by reading the two before it in full.
    Built ma = w.built("ma");
    const int n = ma.i32();
    for (int i = 0; i < n && ma.ok(); ++i) {
        ma.skip(3);
        ma.str();
        ma.str();
        const int links = ma.i32();
        for (int k = 0; k < links && ma.ok(); ++k) {
            ma.skip(1);
            const std::string name = ma.str();
            const int kind = ma.i32();
            const std::string address = ma.str();
            // The test stands after the link's fields have been read. Leaving earlier would keep
            // them in the reader, and the next link would start in the middle of this one.
            if (i != 2) continue;
            const std::string which = "the event notice's link " + std::to_string(k + 1);
            TMButton* b = taggedButton(board, 200 + k);
            // A missing button is compared as an empty text, so it fails as a wrong link name and
            // no null pointer is followed.
            w.expect(which, b ? firstText(b) : std::string(), name);
            // What the link opens: its kind and address as the board keeps them.
            const Json::Value& kept = kt::json::element(
                kt::json::member(kt::json::element(ReturnNoticeData::shared()->getNotices(), i), "links"), k);
            w.expect(which + "'s kind", kt::json::intAt(kept, "type"), kind);
            w.expect(which + "'s address", kt::json::stringAt(kept, "addr"), address);
        }
    }
}

// Opens the notice board, unfolds the event notice (the third) and taps its link.
void followNoticeLink(Walker& w, int link, const std::string& caption) {
    press(w, false, "annButt.png");
    KTNoticeLayer* board = nullptr;
    w.until("the notice board", [&] { return idle() && (board = openBoard()) != nullptr; });
    w.frames(70);  // its pop-in
    // The notices it took, before the walk looks for the event notice among them.
    expectNoticesAsBuilt(w);
    TMButton* title = taggedButton(board, 2);
    if (!title) w.fail(kExitStepMissed, "the event notice's title");
    dragIntoView(w, board->getList(), title, "the event notice");
    w.tap(title);
    TMButton* button = nullptr;
    // The link buttons come with the unfolded notice, so they are polled for after the tap on the
    // title and not looked up beforehand.
    w.until("the link " + caption, [&] { return (button = taggedButton(board, 200 + link)) != nullptr; });
    dragIntoView(w, board->getList(), button, "the link " + caption);
    expectEventLinks(w, board);
    // The same comparison as before the unfolding, repeated to show that opening a notice does not
    // change the list the board keeps.
    expectNoticesAsBuilt(w);
    // Checked before the tap, so a link in the wrong place fails here by its caption and not later
    // as a wait for a screen that does not come.
    if (!Walker::byText(button, caption)) w.fail(kExitValueWrong, "the link reads no \"" + caption + "\"");
    w.tap(button);
    w.until("the board closed", [] { return openBoard() == nullptr; });
}

// The ship the repair score has reached and what it has of that ship's own segment, by the
// ships' score thresholds of the game's tables.
struct ShipRepair {
    int page = 0, done = 0, segment = 0;
};
// Finds the first ship whose threshold lies above the total. With thresholds 100, 300 and 600, a
// total of 250 gives page 1 with 150 of 200, since that ship's segment runs from 100 to 300. A
// total of exactly 100 already gives page 1 with 0 of 200. From 600 on the loop runs out on the
// last ship, and the clamp holds it at 300 of 300.
ShipRepair repairAt(int total) {
    const std::vector<int> thresholds = ReturnShipMasterData::shipThresholds();
    ShipRepair r;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const int from = i == 0 ? 0 : thresholds[i - 1];
        r.page = static_cast<int>(i);
        r.segment = thresholds[i] - from;
        r.done = std::clamp(total - from, 0, r.segment);
        if (total < thresholds[i]) break;
    }
    return r;
}

void walkShips(Walker& w) {
    followNoticeLink(w, 0, "Ships");
    ScreenShipMaster* ships = nullptr;
    w.until("the ships", [&] { return idle() && (ships = onTop<ScreenShipMaster>()) != nullptr; });
    Built menu = w.built("rd");
    // The body starts with the player's own contribution, followed by the total that all the
    // ships' repair is worked out from. The two reads must stay in this order.
    const int given = menu.i32();
    const ShipRepair repair = repairAt(menu.i32());
    w.expect("the page it opens on", ships->currentShip, repair.page);
    w.expectShows(ships->progressLabel, "the repair of the ship",
                  " " + std::to_string(repair.done) + "/" + std::to_string(repair.segment));
    w.expectShows(ships->scoreLabel, "the contribution", std::to_string(given));
    // The countdown ticks once a second from the end the answer gave: it may trail by one.
    w.expectSoon(
        "the ships' countdown", [&] { return ships->countdownLabel->getString(); },
        [&] {
            // Held at zero before the cast: after the end the difference is negative, and as an
            // unsigned number it would become a huge time.
            const int left = std::max(eventsValue(w, "shipEnd") - kt::services::bossServerNow(), 0);
            // With 59 seconds left by the server's clock, a label that still shows the time for 60
            // is accepted as it stands; any other label must show the time for 59.
            const std::string trailing = TMStringFromSecondsClockStyle(static_cast<unsigned>(left + 1));
            return ships->countdownLabel->getString() == trailing
                       ? trailing
                       : std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(left)));
        });
    w.say("the notice's link opens the ships (\"rd\"): page " + std::to_string(ships->currentShip + 1) + " of " +
          std::to_string(ships->ships.size()) + ", repaired" + ships->progressLabel->getString() + ", given " +
          ships->scoreLabel->getString());
    readRules(w, ships, "the ships", ShipMasterInstr::kRuleCount);
    w.tap(ships->rankButton);
    ShipMasterRank* rank = nullptr;
    w.until("the ranking", [&] { return idle() && (rank = onTop<ShipMasterRank>()) != nullptr; });
    Built ranking = w.built("re");
    const int rows = ranking.i32();
    // Rank 0 stands for "not in the list" and visited -1 for "no other player yet", so both can be
    // tested after the loop.
    int ownRank = 0, ownScore = 0;
    int visited = -1, visitedUid = 0;
    std::string visitedName;
    w.expect("the ranking's rows", kt::json::size(rank->rows), rows);
    for (int i = 0; i < rows && ranking.ok(); ++i) {
        // The rows are packed one after another, so each field is read even where it only moves
        // the reader on to the next row.
        ranking.skip(1);
        const std::string serverId = ranking.str();
        const std::string serverName = ranking.str();
        const int uid = ranking.i32();
        const std::string name = ranking.str();
        const int score = ranking.i32();
        engine::Node* row = Walker::byName(rank->list, "row" + std::to_string(i));
        const std::string which = "row " + std::to_string(i + 1) + "'s ";
        w.expectShows(Walker::byName(row, "server"), which + "server", "【" + serverName + "】");
        w.expectShows(Walker::byName(row, "serverId"), which + "server id", serverId);
        w.expectShows(Walker::byName(row, "name"), which + "name", name);
        w.expectIn(which + "contribution", shown(row, "score"), std::to_string(score));
        // The player a tap on the row visits.
        w.expect(which + "player id", kt::json::intAt(kt::json::element(rank->rows, i), "uid"), uid);
        // The first row with the player's id gives the own rank, counted from 1. The first row
        // that does not take this branch is remembered as the one to visit.
        if (uid == w.world().player.userId && ownRank == 0) {
            ownRank = i + 1;
            ownScore = score;
        } else if (visited < 0) {
            visited = i;
            visitedUid = uid;
            visitedName = name;
        }
    }
    // The own rank and contribution are worked out from the rows, so the separate labels must
    // agree with the list shown above them.
    w.expectShows(Walker::byName(rank, "myRank"), "the own rank", std::to_string(ownRank));
    w.expectShows(rank->contribution, "the own contribution", std::to_string(ownScore));
    w.say("its ranking (\"re\"): " + std::to_string(kt::json::size(rank->rows)) + " rows, the player " +
          std::to_string(rank->myRank) + "nd with " + rank->contribution->getString());
    // Another player's visit button shows her squad ("en", by her server key and id).
    if (visited < 0) w.fail(kExitStepMissed, "another player in the ship ranking");
    // The count is taken before the tap, so only an "en" answer that comes after it ends the wait.
    const size_t visits = requestsRead(w, "en");
    w.tap(Walker::byName(Walker::byName(rank->list, "row" + std::to_string(visited)), "visit"));
    w.until("the visit's answer", [&] { return idle() && requestsRead(w, "en") > visits; });
    // The squad is checked against the id kept from the ranking row, which ties the visit button
    // to the player its row names.
    const int heroes = expectVisitedSquad(w, "en", visitedUid, "the ranked player's squad");
    w.say("row " + std::to_string(visited + 1) + "'s visit button shows " + visitedName +
          "'s squad (\"en\"): " + std::to_string(heroes) + " heroes");
    w.tap(rank->rewardsButton);
    ShipMasterReward* rewards = nullptr;
    w.until("the rank rewards", [&] { return (rewards = onTop<ShipMasterReward>()) != nullptr; });
    w.say("the rank rewards list " + std::to_string(kt::json::size(rewards->bands)) + " bands, the last " +
          shown(rewards->list, "place3"));
    // The three screens opened one from the other, so they are closed from the top down; each
    // close waits until its screen has left the stack.
    closeScreen(w, rewards, "the rank rewards");
    closeScreen(w, rank, "the ranking");
    closeScreen(w, ships, "the ships");
    backToVillage(w);
}

// A group buy tier as the answers built it.
struct BuyTier {
    int need = 0, silver = 0, gold = 0;
    // Pairs of a thing's index and its count, gathered from the three lists of a tier in the order
    // they are read.
    std::vector<std::pair<int, int>> things;
};

void walkGroupBuy(Walker& w) {
    // Noted before the link is followed, because the tap on the link is what brings the "av"
    // answer.
    const uint64_t states = w.repliesRead("av");
    followNoticeLink(w, 1, "Group buy");
    // The state the client took opens the screen as it is read; one it refused opens nothing.
    w.untilRead("the group buy's answer (\"av\")", "av", states);
    w.frames(2);
    // The expectation depends on the answer's status: 0 must have opened the screen, and another
    // status must have left it closed. The two frames before it give the screen time to appear.
    w.expect("the screen the group buy opens", onTop<ScreenGrupBuy>() ? "the group buy" : "none",
             w.built("av").status() == 0 ? "the group buy" : "none");
    ScreenGrupBuy* buy = nullptr;
    w.until("the group buy", [&] { return idle() && (buy = onTop<ScreenGrupBuy>()) != nullptr; });
    Built state = w.built("av");
    const int notice = state.i32();
    const int buyers = state.i32();
    const int32_t end = state.i32();
    // The count is held at zero or more before the cast, since a negative number turned into
    // size_t would ask for an enormous list.
    std::vector<BuyTier> built(static_cast<size_t>(std::max(0, state.i32())));
    for (BuyTier& t : built) {
        state.skip(1);
        t.need = state.i32();
        state.skip(1);
        t.silver = state.i32();
        t.gold = state.i32();
        // The three lists follow each other, each with its own count, and are joined into one,
        // which is also how the client keeps them.
        for (int list = 0; list < 3 && state.ok(); ++list) {
            const int m = state.i32();
            for (int k = 0; k < m && state.ok(); ++k) {
                state.skip(1);
                // The index gets a statement of its own because C++ leaves the order of call
                // arguments open; two reads inside one call could swap index and count.
                const int index = state.i32();
                t.things.emplace_back(index, state.i32());
            }
        }
    }
    // The checks below use built.back(), which needs at least one tier, so an empty answer ends
    // the walk here just as a short one does.
    if (!state.ok() || built.empty()) w.fail(kExitStepMissed, "the embedded answers built no whole group buy");
    // The things of each tier the rewards screen draws from.
    const Json::Value& keptTiers = ReturnGrupBuyData::shared()->grupBuyBaseData;
    for (size_t i = 0; i < built.size(); ++i) {
        const Json::Value& things = kt::json::member(kt::json::element(keptTiers, static_cast<int>(i)), "reward_item");
        const std::string which = "tier " + std::to_string(i + 1) + "'s ";
        w.expect(which + "things kept", kt::json::size(things), static_cast<int>(built[i].things.size()));
        for (size_t k = 0; k < built[i].things.size(); ++k) {
            // A kept thing is an array of two: the index at 0 and the count at 1.
            const Json::Value& pair = kt::json::element(things, static_cast<int>(k));
            w.expect(which + "thing " + std::to_string(k + 1), kt::json::toInt(kt::json::element(pair, 0)),
                     built[i].things[k].first);
            w.expect(which + "thing " + std::to_string(k + 1) + "'s count", kt::json::toInt(kt::json::element(pair, 1)),
                     built[i].things[k].second);
        }
    }
    // The tree fills by the buyers' share of the last tier's need, whole once it is reached.
    const bool full = buyers >= built.back().need;
    w.expect("the full tree", buy->fullTree->isVisible() ? 1 : 0, full ? 1 : 0);
    // The fill is a sprite cut to part of its frame, so its height against the whole frame's
    // height is the share shown. With 30 buyers and a last need of 120, both sides come to 25.
    // Both are rounded to whole percents because the cut need not fall on an exact pixel.
    auto* fill = dynamic_cast<engine::Sprite*>(Walker::byName(buy, "fill"));
    const float height = engine::Sprite::sizeOfFrame("ss_shudonghua3.png").height;
    // A reached goal is shown by the full tree, so the part fill is measured only below it; the
    // height test keeps the division from a zero.
    if (!full && fill && height > 0)
        w.expect("the tree's fill in percent", std::lround(100 * fill->getTextureRect().size.height / height),
                 std::lround(100.0 * buyers / built.back().need));
    expectCountdownAfterItsTick(w, buy->countdownLabel, end, "the group buy's countdown");
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    const float part = ReturnGrupBuyData::fillFraction(g->buyerCount, g->targetCount);
    w.say("the notice's link opens the group buy (\"av\"): " + std::to_string(g->buyerCount) + " of " +
          std::to_string(g->targetCount) + " fill " + std::to_string(static_cast<int>(part * 100)) +
          "% of the tree, ends in " + buy->countdownLabel->getString());
    w.tap(buy->rewardsButton);
    ScreenGrupBuyReward* tiers = nullptr;
    w.until("the tiers", [&] { return (tiers = onTop<ScreenGrupBuyReward>()) != nullptr; });
    // The answer's value serves as a flag here: a value other than zero must bring up the notice
    // node, and zero must leave it out.
    w.expect("the tiers' notice", Walker::byName(tiers, "notice") ? 1 : 0, notice != 0 ? 1 : 0);
    w.expect("the tiers", static_cast<int64_t>(tiers->cells.size()), static_cast<int64_t>(built.size()));
    for (size_t i = 0; i < built.size() && i < tiers->cells.size(); ++i) {
        engine::Node* cell = tiers->cells[i];
        const std::string which = "tier " + std::to_string(i + 1) + "'s ";
        w.expectShows(Walker::byName(cell, "need"), which + "need", std::to_string(built[i].need));
        // A tier begins one buyer above the previous tier's need: with needs of 100 and 300, the
        // second reads 301 as its start. The first tier has no tier before it, so no start is
        // checked.
        if (i > 0) w.expectShows(Walker::byName(cell, "from"), which + "start", std::to_string(built[i - 1].need + 1));
        // A tier without silver or gold shows no such label.
        if (built[i].silver > 0) w.expectIn(which + "silver", shown(cell, "silver"), std::to_string(built[i].silver));
        if (built[i].silver <= 0) w.expect(which + "silver", shown(cell, "silver"), "");
        if (built[i].gold > 0) w.expectIn(which + "gold", shown(cell, "gold"), std::to_string(built[i].gold));
        if (built[i].gold <= 0) w.expect(which + "gold", shown(cell, "gold"), "");
    }
    w.say("its tiers read " + g->headingOf(0) + ", " + g->headingOf(1) + " and " + g->headingOf(2));
    closeScreen(w, tiers, "the tiers");
    readRules(w, buy, "the group buy", 3);
    closeScreen(w, buy, "the group buy");
    backToVillage(w);
}

void walkScratchCard(Walker& w) {
    press(w, true, "ggkButt.png");
    GGKPopup* card = nullptr;
    w.until("the scratch card", [&] { return (card = onPopups<GGKPopup>()) != nullptr; });
    // Keeps the popup's memory valid to the end of the function, because the waits go on reading
    // `card` through a plain pointer.
    const engine::RefPtr<GGKPopup> held(card);
    w.frames(30);
    // Read before the buying touch, so the later difference covers the whole card: what it cost,
    // if anything, and what it won.
    const int gold = record()->getGold();
    w.tap(card->cards[4]);
    // The wait also ends when the popup has left the scene. The next line then names the failure
    // at once, where waiting for the card alone would run on.
    w.until("the card", [&] { return idle() && (card->isCardInPlay() || !card->getParent()); });
    if (!card->isCardInPlay()) w.fail(kExitStepMissed, "the scratch card's card");
    w.expect("the cards bought today kept", ReturnBaseData::instance()->getGGKTodayTimes(), eventsValue(w, "cards"));
    // The prize shows as three cells of its icon, before any scratch waits on the win.
    Built bought = w.built("eg");
    bought.skip(1);
    const int prize = bought.i32();
    const int won = bought.i32();
    // An icon of 0 means that none is known for the prize. No cell is counted then, so the check
    // for three cells fails and an untagged cell cannot pass as a match.
    const int prizeIcon = ReturnGGKData::iconOfPrize(prize);
    int prizeCells = 0;
    for (engine::Sprite* cell : card->cards)
        if (prizeIcon != 0 && cell->getTag() == prizeIcon) ++prizeCells;
    w.expect("the cells showing the prize " + std::to_string(prize), prizeCells, 3);
    w.say("a touch on a cell buys the free card (\"eg\"); " + shown(card, "free"));
    // The drag starts a little inside the first cell's corner and ends inside the third's, in
    // world coordinates, because that is where a touch lands whatever the cells' own parents are.
    const engine::Vec2 a = card->cards[0]->convertToWorldSpace(engine::Vec2(5, 5));
    const engine::Vec2 b = card->cards[2]->convertToWorldSpace(engine::Vec2(5, 5));
    w.drag(a, b);
    // Cells whose cover the drag has already removed are left alone; the rest are tapped one by
    // one until none is left to uncover.
    for (engine::Sprite* cell : card->cards)
        if (cell->getChildByTag(GGKPopup::kCoverTag)) w.tap(cell);
    // Waits for all drops, not just the first, so the number of coins reported below is taken from
    // a complete rain.
    w.until("the coin rain", [&] { return card->coinLayer->getDropped() == KTCoinRain::kDrops; });
    w.expect("the gold the card won", record()->getGold() - gold, won);
    if (!card->banner) w.fail(kExitStepMissed, "the scratch card's win banner");
    w.expectShows(Walker::byName(card->banner, "amount"), "the win banner's amount", std::to_string(won));
    w.expect("the gold after the card", record()->getGold(), w.world().player.gold);
    w.say("every cell scratched: three show the prize, " + std::to_string(card->coinLayer->getBoundCoins()) +
          " diamonds rain, gold +" + std::to_string(record()->getGold() - gold));
    // The reveal must be over and the last coin gone before the next touch. From there one touch
    // beside the card covers the cells and a second one closes the popup, so a touch too early
    // would put the two out of step.
    w.until("the win shown", [&] { return card->isRevealDone() && card->coinLayer->getBoundCoins() == 0; });
    // The next touch covers the cells again; a touch beside the card closes it.
    w.tapAt(engine::Vec2(4, 4));
    w.until("the cells covered again", [&] { return card->coveredCells() == 9; });
    w.tapAt(engine::Vec2(4, 4));
    w.until("the scratch card closed", [] { return onPopups<GGKPopup>() == nullptr; });
    w.say("the diamonds all unbound; a touch beside the card closes it");
    backToVillage(w);
}

// The server's player update that says the noodle meal is there (row 67 of the base block).
kt::services::Bytes noodleIsThere() { return recordPush({{67, 1}}); }

void walkNoodles(Walker& w) {
    // Counted before the push, because the update itself sets off the ladder's refresh and its
    // answer could otherwise already be included.
    const uint64_t ladders = w.repliesRead("rn");
    w.services()->game().pushReply("rs", 0, noodleIsThere());
    w.until("the noodle meal there", [] { return idle() && record()->isCanEatLaMian(); });
    // The update also refreshes the monthly ladder's days.
    w.untilRead("the ladder the update refreshes (\"rn\")", "rn", ladders);
    expectLadderAsBuilt(w);
    w.frames(2);
    // What the update opened (its presents) is put away by its own buttons.
    backToVillage(w);
    // The popup offers the meal by the time of day, so the clock is tested first; outside the
    // window the walk stops here with that reason and not at a missing eat button.
    const int now = record()->getCurrentServerTime();
    if (!KTStatic::shared()->isTimeInLamianRange(now, 0)) w.fail(kExitStepMissed, "the embedded clock in the window");
    press(w, true, "lamiananniu.png");
    KTLaMianPopup* noodles = nullptr;
    w.until("the noodle popup", [&] { return (noodles = onPopups<KTLaMianPopup>()) != nullptr && noodles->eatButton; });
    w.frames(30);
    w.expect("the eat button", noodles->shownAvailable ? 1 : 0, 1);
    // Kept for the report only; the check of the new energy goes against the answer's own value.
    const int energy = record()->getEnergy();
    w.tap(noodles->eatButton);
    // The meal is over when nothing is under way and the popup no longer offers it. Only then are
    // the record's new values compared.
    w.until("the meal", [&] { return idle() && !noodles->shownAvailable; });
    {
        // The points the meal sets and the times their recovery counts from.
        Built meal = w.built("es");
        // The answer holds energy, its recovery time, stamina and its recovery time. Each read
        // stands in a statement of its own, so the four expectations must keep this order: moving
        // one would compare it with its neighbour's value.
        const Json::Value& kept = record()->readBaseDataJson();
        w.expect("the energy the meal gives", record()->getEnergy(), meal.i32());
        w.expect("the energy's recovery time", kt::json::intAt(kept, "energy_last_recovery_time"), meal.i32());
        w.expect("the stamina the meal gives", record()->getStamina(), meal.i32());
        w.expect("the stamina's recovery time", kt::json::intAt(kept, "stamina_last_recovery_time"), meal.i32());
    }
    w.say("inside its window the noodle popup eats (\"es\"): energy " + std::to_string(energy) + " -> " +
          std::to_string(record()->getEnergy()) + ", the button now names " + shown(noodles->eatButton, "hours"));
    const engine::RefPtr<KTLaMianPopup> held(noodles);
    w.tap(noodles->closeBtn);
    w.until("the noodle popup closed by its button", [] { return onPopups<KTLaMianPopup>() == nullptr; });
    backToVillage(w);
}

void walkLuckyCat(Walker& w) {
    press(w, false, "zhaocaibtn.png");
    ScreenZCMLayer* cat = nullptr;
    w.until("the lucky cat", [&] { return idle() && (cat = onTop<ScreenZCMLayer>()) != nullptr; });
    Built opened = w.built("kt");
    // The answer counts the tries already played while the label shows those left, so the played
    // ones are taken from the size of the table: with 10 entries and 3 played, 7 are left.
    const int played = opened.i32();
    w.expectShows(cat->triesLabel, "the tries left",
                  std::to_string(kt::json::size(KTStatic::shared()->getMaoJson()) - played));
    {
        // The rules name the six values the answer gave; the countdown starts from its
        // seconds left (the clock may have moved on by one since it was read).
        std::vector<std::string> values;
        // The six values are read in the order in which the tip's placeholders take them. The loop
        // must also consume all of them, because the seconds left come next in the same body.
        for (int i = 0; i < 6; ++i) values.push_back(std::to_string(opened.i32()));
        w.expectShows(Walker::byName(cat, "rules"), "the lucky cat's rules",
                      TMStringFromFormat(KTStatic::shared()->getTipByID(50426), values));
        const int left = opened.i32();
        const std::string wanted = TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max(0, left)));
        // The second accepted text is one second lower and stays at zero when nothing is left.
        const std::string moved = TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max(0, left - 1)));
        const std::string shownLeft = cat->countdownLabel->getString();
        // A label that has moved on by one second is replaced by the wanted text, so it passes;
        // any other label is compared as shown and appears in the failure.
        w.expect("the lucky cat's countdown", shownLeft == moved ? wanted : shownLeft, wanted);
    }
    w.say("the lucky cat (\"kt\"): " + cat->triesLabel->getString() + " tries, the next for " +
          cat->priceLabel->getString() + " gold, " + cat->countdownLabel->getString() + " left");
    const int gold = record()->getGold();
    // Read before the try, since afterwards the label may name the price of the next one.
    const std::string price = cat->priceLabel->getString();
    w.tap(cat->playButton);
    // The busy state is awaited first, so the reels are seen to start; the second wait ends when
    // all five have been noted as stopped.
    w.until("the reels", [&] { return cat->isBusy(); });
    w.until("the reels stopped", [&] { return cat->stopOrder.size() == 5; });
    Built tried = w.built("ks");
    const int win = tried.i32();
    const int triedSoFar = tried.i32();
    const int goldAfter = tried.i32();
    std::string digits;
    // Reel 0 holds the units, so the digits are put together from reel 4 down to read as a number
    // from left to right.
    for (int i = 4; i >= 0; --i) digits += cat->digitLabel(i)->getString();
    std::string wanted = std::to_string(win);
    // The reels show leading zeros, so the win is padded to five digits: 88 becomes "00088". A
    // number that already has five or more is left as it is.
    wanted.insert(0, wanted.size() < 5 ? 5 - wanted.size() : 0, '0');
    w.expect("the reels", digits, wanted);
    w.until("the coin rain", [&] { return cat->coinLayer->getDropped() == KTCoinRain::kDrops; });
    // Counted while the coins still lie there, because the next wait ends only when none is bound
    // any more.
    const int coins = cat->coinLayer->getBoundCoins();
    w.until("the win shown", [&] { return !cat->isBusy() && cat->coinLayer->getBoundCoins() == 0; });
    w.expect("the gold after the try", record()->getGold(), goldAfter);
    // The price is worked back from the totals: with 1000 gold before, a win of 88 and 1038 after,
    // 1000 + 88 - 1038 = 50 must have been on the label.
    w.expect("the price the try took", price, std::to_string(gold + win - goldAfter));
    w.expectShows(cat->goldLabel, "the gold row", std::to_string(w.world().player.gold));
    w.expectShows(cat->triesLabel, "the tries left after the try",
                  std::to_string(kt::json::size(KTStatic::shared()->getMaoJson()) - triedSoFar));
    w.say("a try (\"ks\") stops the reels from the units at " + digits + ", " + std::to_string(coins) +
          " diamonds rain and all are unbound; gold " + std::to_string(gold) + " -> " + cat->goldLabel->getString());
    closeScreen(w, cat, "the lucky cat");
    // The coin rain and the village share one physics object, so the gravity is checked after the
    // screen has closed. The cast drops any fraction before the comparison with -30.
    w.expect("the village's gravity back", static_cast<int64_t>(TMPhysics::shared()->getGravity().y), -30);
    w.say("back on the home screen, the village's ground and gravity back");
}

// The parts run in a fixed order, and each ends back at the village or home screen, where the next
// one looks for its launcher button. The lottery comes first because it waits for the home screen
// itself before the tickets are pushed.
void walkTimedEvents(Walker& w) {
    walkLottery(w);
    walkShips(w);
    walkGroupBuy(w);
    walkScratchCard(w);
    walkNoodles(w);
    walkLuckyCat(w);
}

}  // namespace

void addTimedEventsWalk(WalkTable& table) {
    // Registered to run once, since a second pass on the same server state would find the first
    // tier claimed and the meal eaten, and its expectations would no longer hold.
    table.addOnce("timedevents", walkTimedEvents, "the tickets, the free card, the meal and the try are spent once");
}

}  // namespace kt::walks
