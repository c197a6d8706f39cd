// The cross-server contest: the wars hub's contest entry ("em") opens the entry view of the
// embedded season, which the embedded server steps in game time: as each view's countdown
// runs out the view asks again ("em") and the next state's view opens, the wait for the
// qualifier, then the qualifier. Its rules are read; its enter button lists the qualifier
// ("eb"), whose first opponent is challenged ("et") and the list comes back with the ranks
// moved. Then the round of 16's wait opens; its bracket button brings the bracket ("eo"), on
// the round's page with the player's entry marked. An entry of the round is tapped ("ec")
// and a bet placed on it ("ep"); a swipe pages back to the round of 32, where a finished
// match's first replay is downloaded from the embedded web service and played to its
// result. The bracket's back button brings the view back ("em"), which opens the rank
// rewards (the final's row dragged sideways) and the rules (dragged up); the view stays
// until the season is over and its view names the champion. The next season, which the
// player only watches, lists its entrants ("el") in its wait, and one is visited ("en").
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsActivityView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsQuarterfinalView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsRankRewardView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaLayer.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaPlayerView.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Clock.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/ContestSeason.h"
#include "host/services/walks/ArenaFightSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/VisitSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

namespace season = kt::services::contest;

constexpr int kFightTab = 3;

KTCsModel& model() { return *KTCsController::shared()->getModel(); }
std::string textOf(engine::Node* n) { return Walker::textOf(n); }

template <class T>
T* shownOnTop() {
    T* t = onTop<T>();
    return t && idle() ? t : nullptr;
}

// The season as the last "em" the server built gave it.
struct Season {
    int32_t season = 0, state = 0, participant = 0, rank = 0, seconds = 0;
};
Season builtSeason(Walker& w) {
    Built em = w.built("em");
    Season s;
    s.season = em.i32();
    s.state = em.i32();
    s.participant = em.i32();
    s.rank = em.i32();
    s.seconds = em.i32();
    return s;
}

// Whether the view shows the entrant's squad button or the watcher's button (`watcher`), as
// the server's last "em" has the player enter the season or watch it.
void expectEntrant(Walker& w, KTCsActivityView* view, const std::string& when,
                   const char* watcher = "kfz_chakanzhankuanganniu.png") {
    const bool entrant = builtSeason(w).participant != 0;
    const bool squad = Walker::byName(view, "kfz_cansanzhenronganniu.png") != nullptr;
    const bool watch = Walker::byName(view, watcher) != nullptr;
    w.expect("the entrant's squad button " + when, squad, entrant);
    w.expect("the watcher's list button " + when, watch, !entrant);
}

// A row of the last "eb" or "el" or an entry of a round of the last "eo" as the server built it.
struct Listed {
    std::string id, name, server;
    int32_t rank = 0;
    std::vector<int32_t> heroes;
};
// One row: the int before it, the id, name and server, then the rank (a qualifier row) or
// the holders and side (a bracket entry), then the heroes.
Listed readListed(Built& b, bool ranked) {
    Listed e;
    b.skip(1);
    e.id = b.str();
    e.name = b.str();
    e.server = b.str();
    if (ranked) {
        e.rank = b.i32();
    } else {
        b.skip(2);
    }
    e.heroes.resize(static_cast<size_t>(std::max(0, b.i32())));
    for (int32_t& h : e.heroes) h = b.i32();
    return e;
}
std::vector<Listed> builtQualifier(Walker& w, const char* code = "eb") {
    Built eb = w.built(code);
    std::vector<Listed> rows(static_cast<size_t>(std::max(0, eb.i32())));
    for (Listed& r : rows) r = readListed(eb, true);
    return rows;
}
std::vector<Listed> builtRound(Walker& w, int round) {
    Built eo = w.built("eo");
    const int32_t rounds = eo.i32();
    std::vector<Listed> out;
    for (int32_t r = 0; r < rounds && eo.ok(); ++r) {
        std::vector<Listed> entries(static_cast<size_t>(std::max(0, eo.i32())));
        for (Listed& e : entries) e = readListed(eo, false);
        if (r == round) out = entries;
    }
    return out;
}

// The countdown as the view shows it right after the answer that set it: the seconds the
// server sent and the one the client adds to them, at most two seconds gone.
void expectCountDown(Walker& w, KTCsActivityView* view, const char* format, int32_t seconds) {
    const std::string shown = textOf(view->countDownLabel);
    for (int gone = 0; gone <= 2; ++gone)
        if (shown ==
            TMFormat(format, TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max(0, seconds + 1 - gone)))))
            return;
    w.expect("the countdown", shown,
             TMFormat(format, TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds + 1))));
}

// The season's dates on the view, from the season of the last "em": a running season's
// schedule down the left edge, a finished one's dates above its champion.
void expectSeasonShown(Walker& w, KTCsActivityView* view, const std::string& when) {
    KTCsModel schedule;
    schedule.computeSchedule(builtSeason(w).season);
    const ActivityDate& b = schedule.preliminariesBegin;
    const ActivityDate& e = schedule.finalsEnd;
    if (std::string(view->typeName()) == "KTCsActivityVisitView") {
        w.expectShows(Walker::byName(view, "explanation"), "the season's dates " + when,
                      kt::contest::tipWith(50458, {b.month, b.day, e.month, e.day}));
        return;
    }
    w.expectShows(Walker::byName(view, "schedule"), "the season's schedule " + when,
                  TMFormat("本\n轮\n活\n动\n时\n间\n：\n%i\n月\n%i\n日\n%i\n时\n｜\n%i\n月\n%i\n日\n%i\n时", b.month,
                           b.day, b.hour, e.month, e.day, e.hour));
}

// The rules popup: its first paragraph names the season the server sent and its dates.
void readContestRules(Walker& w, const std::string& when) {
    w.tap(Walker::byName(onTop<KTCsActivityView>(), "rules"));
    KTCsReadmeView* rules = nullptr;
    w.until("the rules", [&] { return (rules = onPopups<KTCsReadmeView>()) != nullptr; });
    w.frames(30);
    w.expect("the rules' paragraphs", static_cast<int64_t>(rules->paragraphs.size()), 8);
    const Season s = builtSeason(w);
    KTCsModel schedule;
    schedule.computeSchedule(s.season);
    const ActivityDate& pb = schedule.preliminariesBegin;
    const ActivityDate& fe = schedule.finalsEnd;
    w.expectShows(rules->paragraphs[0], "the rules' season " + when,
                  kt::contest::tipWith(50442, {pb.year, pb.month, pb.day, fe.month, fe.day, s.season}));
    w.say("the rules " + when + ": " + textOf(rules->paragraphs[0]));
    if (rules->scroll->itemExtent > rules->scroll->getViewSize().height) {
        // The rules run taller than their view: a drag up scrolls them.
        MyScrollView* text = rules->scroll;
        const engine::Rect r = text->getRect();
        const engine::Vec2 from = text->getParent()->convertToWorldSpace(engine::Vec2(r.getMidX(), r.getMidY()));
        w.drag(from, from + engine::Vec2(0, 80), true);
        w.until("the rules to scroll", [text] { return text->getContentOffset().y > 1.f && !text->isGliding(); });
        w.say("a drag scrolls the rules up by " + std::to_string(static_cast<int>(text->getContentOffset().y)));
    }
    w.tap(Walker::byName(rules, "ok"));
    w.until("the rules to close", [] { return onPopups<KTCsReadmeView>() == nullptr; });
}

// The result screen of a fight or a replay, once nothing is in flight.
KeltoWarsResultLayer* awaitResult(Walker& w, const std::string& what) {
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        what,
        [&] {
            result = KeltoWarsResultLayer::existing();
            return result && result->getParent() && idle();
        },
        120);
    return result;
}

// The result's return button, then frames until the battle's screens are gone and `back`
// holds.
void leaveResult(Walker& w, KeltoWarsResultLayer* result, const std::string& what, const std::function<bool()>& back) {
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until(what, [&] {
        KeltoWarsResultLayer* r = KeltoWarsResultLayer::existing();
        KeltoWarsProcessLayer* p = KeltoWarsProcessLayer::existing();
        return (!r || !r->getParent()) && (!p || !p->getParent()) && idle() && back();
    });
}

// The view of the state the season moves to next: waits while the view's countdown runs
// out in game time and its "em" brings the next state, then checks it is the server's.
KTCsActivityView* nextState(Walker& w, const char* viewType, const std::string& what) {
    const int32_t before = model().state;
    w.until(
        what, [&] { return idle() && model().state != before; }, builtSeason(w).seconds + 30);
    w.expect("the contest state", model().state, builtSeason(w).state);
    KTCsActivityView* view = nullptr;
    w.until("the view of " + what, [&] { return (view = shownOnTop<KTCsActivityView>()) != nullptr; });
    w.expect("the view", view->typeName(), viewType);
    expectSeasonShown(w, view, "in " + what);
    return view;
}

// The wars hub's contest entry, tapped from the home screen: the view of the season's state.
KTCsActivityView* openContest(Walker& w) {
    backToVillage(w);
    w.tap(ScreenUI::instance()->getTabItem(kFightTab));
    KeltoWarsLayer* wars = nullptr;
    w.until("the wars hub's door", [&] {
        wars = KeltoWarsLayer::shown();
        return wars && wars->page == KeltoWarsLayer::kDoor && idle();
    });
    w.frames(90);
    w.tap(w.need("the contest entry", [&] { return Walker::byName(wars, "contestEntry"); }));
    KTCsActivityView* view = nullptr;
    w.until("the entry view", [&] { return (view = shownOnTop<KTCsActivityView>()) != nullptr; });
    return view;
}

// The entry view against the last "em": its season, state and countdown. Whether the player
// entered shows in the states after it alone, so the entry's is held against the model. (Its
// rank is the record's rank battle's, whatever the answer carries.)
void expectEntryView(Walker& w, KTCsActivityView* view, const std::string& when) {
    const Season s = builtSeason(w);
    w.expect("the view " + when, view->typeName(), "KTCsActivityEntryView");
    w.expect("the contest state " + when, model().state, s.state);
    w.expect("the season " + when, model().season, s.season);
    w.expect("the entrant flag " + when, model().isParticipant, s.participant != 0);
    expectSeasonShown(w, view, when);
    expectCountDown(w, view, "距外围战：%s", s.seconds);
}

// The contest entry opens the season's entry view; its countdown runs out to the wait for
// the qualifier, whose own runs out to the qualifier.
void enterContest(Walker& w) {
    KTCsActivityView* view = openContest(w);
    expectEntryView(w, view, "at the entry");
    w.say("the contest entry (\"em\") opens the entry view: " + textOf(Walker::byName(view, "rank")) + ", " +
          textOf(view->countDownLabel));
    readContestRules(w, "at the entry");

    view = nextState(w, "KTCsActivityWaitForQuarterfinalView", "the wait for the qualifier");
    expectCountDown(w, view, "距外围战开启：%s", builtSeason(w).seconds);
    expectEntrant(w, view, "in the wait");
    w.say("the entry's countdown runs out (\"em\"): the wait for the qualifier, " + textOf(view->countDownLabel));
    readContestRules(w, "in the wait");

    view = nextState(w, "KTCsActivityQuarterfinalView", "the qualifier");
    expectEntrant(w, view, "in the qualifier");
    const Season s = builtSeason(w);
    w.expectShows(Walker::byName(view, "rank"), "the qualifier rank", TMFormat("外围战排名：%i", s.rank));
    expectCountDown(w, view, "距外围战结束：%s", s.seconds);
    w.say("the wait runs out (\"em\"): the qualifier view, " + textOf(Walker::byName(view, "rank")) + ", " +
          textOf(view->countDownLabel));
    readContestRules(w, "in the qualifier");
}

// A row of the qualifier list against the server's row: its name, rank, server and hero
// faces, and its button (`button`: "challenge" or "visit") with the id its tap sends.
void expectListedRow(Walker& w, KTCsQuarterfinalCellView* cell, const Listed& row, const std::string& what,
                     const char* button) {
    w.expectShows(Walker::byName(cell, "name"), what, row.name);
    w.expectShows(Walker::byName(cell, "rank"), what + "'s rank", TMFormat("Rank：%i", row.rank));
    w.expectShows(Walker::byName(cell, "server"), what + "'s server", row.server);
    std::string faces, heroes;
    for (engine::Node* f : cell->faces)
        if (auto* face = dynamic_cast<PageOfCard*>(f)) faces += std::to_string(face->shownTypeId) + " ";
    for (int32_t h : row.heroes)
        if (h > 0) heroes += std::to_string(h) + " ";
    w.expect(what + "'s heroes", faces, heroes);
    w.expect(what + "'s button", cell->actionButton->getName(), button);
    w.expect(what + "'s id, which its " + button + " sends", cell->playerId, row.id);
}

// The qualifier list's rows against the last "eb" the server built (its last row is the
// player's own, which the list does not show; the view shows its rank).
void expectQualifier(Walker& w, KTCsQuarterfinalView* list, const std::string& when) {
    std::vector<Listed> rows = builtQualifier(w);
    const int32_t own = rows.empty() ? 0 : rows.back().rank;
    if (!rows.empty()) rows.pop_back();
    w.expect("the listed opponents " + when, static_cast<int64_t>(list->cells.size()),
             static_cast<int64_t>(rows.size()));
    for (size_t i = 0; i < rows.size() && i < list->cells.size(); ++i)
        expectListedRow(w, list->cells[i], rows[i], "opponent " + std::to_string(i + 1) + " " + when, "challenge");
    w.expectShows(Walker::byName(KTCsController::shared()->getActivityView(), "rank"), "the own qualifier rank " + when,
                  TMFormat("外围战排名：%i", own));
}

// The enter button lists the qualifier; the first opponent's challenge button fights it
// ("et") and the list comes back with the ranks the fight moved.
void listQualifier(Walker& w) {
    KTCsActivityView* view = onTop<KTCsActivityView>();
    w.tap(Walker::byName(view, "kfz_jinruwaiweizhananniu.png"));
    KTCsQuarterfinalView* list = nullptr;
    w.until("the qualifier list", [&] { return (list = shownOnTop<KTCsQuarterfinalView>()) != nullptr; });
    expectQualifier(w, list, "listed");
    w.say("the enter button lists the qualifier (\"eb\"): " + std::to_string(list->cells.size()) +
          " opponents, first " + textOf(Walker::byName(list->cells[0], "name")) + " (" +
          textOf(Walker::byName(list->cells[0], "rank")) + ", " + textOf(Walker::byName(list->cells[0], "server")) +
          "), " + std::string(list->cells[0]->badge ? "a bracket place" : "no bracket place"));

    const std::string rival = builtQualifier(w).front().name;
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    w.tap(list->cells[0]->actionButton);
    expectTakenFight(w, "et", "the challenge's fight");
    KeltoWarsResultLayer* result = awaitResult(w, "the challenge's result");
    const Json::Value& record = ReturnWarsProcessData::shared()->battleJson;
    const std::string fought = kt::json::stringAt(kt::json::member(record, "user_data"), "defend_name");
    w.say("the challenge of " + rival + " (\"et\") plays its fight to its result: " +
          (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost") + " against " + fought);
    w.expect("the opponent fought", fought, rival);
    Built et = w.built("et");
    const int32_t energy = et.i32();
    const int32_t stamina = et.i32();
    w.expect("the energy after the challenge", ReturnBaseData::instance()->getEnergy(), energy);
    leaveResult(w, result, "the list after the challenge",
                [&] { return w.quiet() && (list = shownOnTop<KTCsQuarterfinalView>()) != nullptr; });
    expectQualifier(w, list, "after the challenge");
    w.expectShows(Walker::byName(list, "stamina"), "the stamina after the challenge", std::to_string(stamina));
    w.say("the list again (\"eb\"): " + textOf(Walker::byName(list->cells[0], "name")) + " " +
          textOf(Walker::byName(list->cells[0], "rank")) + ", the player " +
          textOf(Walker::byName(KTCsController::shared()->getActivityView(), "rank")));
    w.tap(Walker::byName(list, "back"));
    w.until("the qualifier view again", [] { return shownOnTop<KTCsQuarterfinalView>() == nullptr; });
}

void expectBracketTaken(Walker& w);

KtCsArenaLayer* openBracket(Walker& w) {
    KTCsActivityView* view = nextState(w, "KTCsActivityFinalView", "the season's next state");
    expectCountDown(w, view, "倒计时间：%s", builtSeason(w).seconds);
    expectEntrant(w, view, "in the round of 16's wait", "kfz_canjiajingcaianniu.png");
    w.say("the qualifier's countdown runs out in game time and \"em\" brings the round of 16's wait: " +
          textOf(view->countDownLabel).substr(0, std::string("倒计时间").size()));
    w.tap(Walker::byName(view, "kfz_chakanzhankuanganniu.png"));
    KtCsArenaLayer* arena = nullptr;
    w.until("the bracket", [&] { return (arena = shownOnTop<KtCsArenaLayer>()) != nullptr && !arena->isMoving; });
    w.frames(40);
    w.expect("the bracket's page", arena->currentPage, 1);
    expectBracketTaken(w);
    {
        // The round waits for its fights: its countdown from the seconds the answer gave.
        Built eo = w.built("eo");
        for (int32_t r = 0, rounds = eo.i32(); r < rounds && eo.ok(); ++r)
            for (int32_t i = 0, n = eo.i32(); i < n && eo.ok(); ++i) readListed(eo, false);
        eo.skip(1);
        const int32_t seconds = eo.i32();
        const std::string shown = textOf(arena->countDownLabel);
        bool near = false;
        for (int gone = 0; gone <= 2; ++gone)
            near =
                near || shown == TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max(0, seconds + 1 - gone)));
        if (!near)
            w.expect("the bracket's countdown", shown,
                     std::string(TMStringFromSecondsClockStyle(static_cast<unsigned>(std::max(0, seconds + 1)))));
    }
    const TMButton* own = arena->columns[1]->buttons[0];
    if (!Walker::byName(const_cast<TMButton*>(own), "ownMark")) w.fail(kExitStepMissed, "the own entry's mark");
    const std::vector<Listed> round = builtRound(w, 1);
    const std::string first = round.empty() ? std::string() : "[" + round[0].server + "]" + round[0].name;
    w.expectShows(Walker::byName(const_cast<TMButton*>(own), "name"), "the own entry", first);
    w.say("the bracket button (\"eo\") opens the bracket on the last 16, the own entry " + first + " marked");
    return arena;
}

// The bracket the client took against the last "eo" as built: its rounds and every entry's
// id (which the replays' files and the bets name), name, server, holders, side and heroes.
void expectBracketTaken(Walker& w) {
    Built eo = w.built("eo");
    const int32_t rounds = eo.i32();
    w.expect("the bracket's rounds", kt::json::size(model().arena), rounds);
    for (int32_t r = 0; r < rounds && eo.ok(); ++r) {
        const Json::Value& taken = kt::json::member(model().arena, kt::json::key(r));
        const int32_t entries = eo.i32();
        const std::string round = "round " + std::to_string(r + 1);
        w.expect(round + "'s entries", kt::json::size(taken), entries);
        for (int32_t i = 0; i < entries && eo.ok(); ++i) {
            const Json::Value& e = kt::json::element(taken, i);
            const std::string what = round + " entry " + std::to_string(i + 1) + "'s ";
            eo.skip(1);
            for (const char* key : {"player_id", "player_name", "sever_name"})
                w.expect(what + key, kt::json::stringAt(e, key), eo.str());
            for (const char* key : {"player_holders", "player_state"})
                w.expect(what + key, kt::json::intAt(e, key), eo.i32());
            std::string heroes, built;
            for (const Json::Value& h : kt::json::member(e, "player_heros")) heroes += std::to_string(h.asInt()) + " ";
            for (int32_t h = 0, n = eo.i32(); h < n && eo.ok(); ++h) built += std::to_string(eo.i32()) + " ";
            w.expect(what + "heroes", heroes, built);
        }
    }
    w.expect("the contest state the bracket took", model().state, eo.i32());
}

// An entry's popup against the last "ec" as built: the bet figures the client took and, on
// the round that waits for its fights, the figure shown and its stakes open unless the player
// has bet on it (another round's popup shows none and greys its stakes).
void expectBetShown(Walker& w, KtCsArenaPlayerView* popup, const std::string& when, bool current) {
    Built ec = w.built("ec");
    const int32_t placed = ec.i32();
    const int32_t figure = ec.i32();
    w.expect("the bet placed taken " + when, model().placedBet, placed);
    w.expect("the bet figure taken " + when, model().betTotal, figure);
    w.expectShows(popup->betLabel, "the bet figure " + when, current ? std::to_string(figure) : "0");
    w.expect("the stakes greyed " + when, popup->lowButton->isGrayScale(), !current || placed > 0);
}

KtCsArenaPlayerView* openEntry(Walker& w, KtCsArenaLayer* arena, int column, int entry) {
    w.tap(arena->columns[column]->buttons[entry]);
    KtCsArenaPlayerView* popup = nullptr;
    w.until("the entry's popup", [&] { return idle() && (popup = onPopups<KtCsArenaPlayerView>()) != nullptr; });
    return popup;
}

void bet(Walker& w, KtCsArenaLayer* arena) {
    KtCsArenaPlayerView* popup = openEntry(w, arena, 1, 2);
    const std::vector<Listed> round = builtRound(w, 1);
    w.expect("the tapped entry", kt::json::stringAt(model().selectedPlayer, "player_id"),
             round.size() > 2 ? round[2].id : std::string());
    // The round waits for its fights: its stakes are open unless the player has bet on it.
    expectBetShown(w, popup, "before the bet", true);
    const std::string figure = textOf(popup->betLabel);
    const int stake = popup->lowButton->getTag();
    const int gold = ReturnBaseData::instance()->getGold();
    w.tap(popup->lowButton);
    confirm(w, KtCsArenaPlayerView::kBetAlert);
    w.until("the bet", [&] { return idle() && popup->lowButton->isGrayScale(); });
    w.expect("the gold after the bet", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.expect("the stake taken", gold - ReturnBaseData::instance()->getGold(), stake);
    Built ep = w.built("ep");
    w.expect("the stake the server took", ep.i32(), stake);
    w.expectShows(popup->betLabel, "the new bet figure", std::to_string(ep.i32()));
    w.say("a bet of " + std::to_string(stake) + " gold on " + textOf(Walker::byName(popup, "name")) +
          " (\"ep\"): the figure " + figure + " -> " + textOf(popup->betLabel) + ", both stakes grey");
    w.tap(Walker::byName(popup, "back"));
    w.until("the popup to close", [] { return onPopups<KtCsArenaPlayerView>() == nullptr; });
}

void replay(Walker& w, KtCsArenaLayer* arena) {
    const engine::Rect r = arena->touchRect;
    const engine::Vec2 from =
        arena->convertToWorldSpace(engine::Vec2(r.getMidX() - arena->pageWidth * 0.35f, r.getMidY()));
    w.drag(from, from + engine::Vec2(arena->pageWidth * 0.7f, 0), true);
    w.until("page 0", [&] { return arena->currentPage == 0 && !arena->isMoving; });
    w.frames(30);
    w.say("a swipe right pages to the round of 32");
    // Entry 3 defended its match against entry 2 and lost it.
    KtCsArenaPlayerView* popup = openEntry(w, arena, 0, 3);
    expectBetShown(w, popup, "on the round of 32", false);
    const std::string name = textOf(Walker::byName(popup, "name"));
    w.tap(popup->replayButtons[0]);
    KeltoWarsResultLayer* result = awaitResult(w, "the replay's result");
    // The file says the attacker won replay 1; the defender's side sees a loss.
    const int shown = kt::json::intAt(ReturnWarsProcessData::shared()->battleJson, "user_is_win");
    w.expect("the replay's result from the defender's side", shown, 1 - season::replayWin(1));
    w.expect("the battle mode", GameLayer::instance()->battleMode, 15);
    w.say("replay 1 of " + name + "'s match, downloaded from the web service, plays (mode 15) to its result: " +
          (shown ? "won" : "lost") + " from " + name + "'s side");
    leaveResult(w, result, "the bracket after the replay", [] { return true; });
    if (KtCsArenaPlayerView* still = onPopups<KtCsArenaPlayerView>()) {
        w.tap(Walker::byName(still, "back"));
        w.until("the popup to close", [] { return onPopups<KtCsArenaPlayerView>() == nullptr; });
    }
}

void rewardsAndRules(Walker& w, KtCsArenaLayer* arena) {
    w.tap(arena->backButton);
    KTCsActivityView* view = nullptr;
    w.until("the view again", [&] { return (view = shownOnTop<KTCsActivityView>()) != nullptr; });
    w.expect("the contest state", model().state, builtSeason(w).state);
    expectSeasonShown(w, view, "after the bracket");
    expectEntrant(w, view, "after the bracket", "kfz_canjiajingcaianniu.png");
    expectCountDown(w, view, "倒计时间：%s", builtSeason(w).seconds);
    w.say("the bracket's back button asks again (\"em\"): the round of 16's wait, " + textOf(view->countDownLabel));
    w.tap(Walker::byName(view, "rankReward"));
    KTCsRankRewardView* rewards = nullptr;
    w.until("the rank rewards", [&] { return (rewards = shownOnTop<KTCsRankRewardView>()) != nullptr; });
    w.expect("the placings", static_cast<int64_t>(rewards->rowLists.size()), 8);
    w.say("the rank rewards: " + std::to_string(rewards->rowLists.size()) + " placings, the final pays " +
          std::to_string(rewards->rowLists[0]->itemTotal) + " rewards");
    if (rewards->rowLists[0]->itemTotal > 3) {
        // More rewards than the row holds: a drag to the left brings the last one in.
        MyScrollView* strip = rewards->rowLists[0];
        const engine::Rect r = strip->getRect();
        const engine::Vec2 from = strip->getParent()->convertToWorldSpace(engine::Vec2(r.getMidX(), r.getMidY()));
        w.drag(from, from + engine::Vec2(-120, 0), true);
        w.until("the final's rewards to slide",
                [strip] { return strip->getContentOffset().x < -1.f && !strip->isGliding(); });
        w.say("a drag slides the final's rewards left by " +
              std::to_string(-static_cast<int>(strip->getContentOffset().x)));
    }
    w.tap(rewards->closeBtn);
    w.until("the view after the rewards", [] { return shownOnTop<KTCsRankRewardView>() == nullptr; });
    readContestRules(w, "in the round of 16's wait");

    // The view stays open until the season is over: the finished season's view names the
    // champion the server sent.
    KTCsActivityView* over = nextState(w, "KTCsActivityVisitView", "the season's end");
    Built em = w.built("em");
    em.skip(2);
    const std::string champion = em.str();
    const std::string server = em.str();
    w.expectShows(Walker::byName(over, "champion"), "the champion", champion + "   " + server);
    w.say("the wait runs out (\"em\"): the season is over, its champion " + textOf(Walker::byName(over, "champion")));
    w.tap(Walker::byName(onTop<KTCsActivityView>(), "back"));
    w.until("the view to close", [] { return onTop<KTCsActivityView>() == nullptr; });
}

// The watcher's list against the last "el": every row with its visit button.
void expectWatched(Walker& w, KTCsQuarterfinalView* list) {
    const std::vector<Listed> rows = builtQualifier(w, "el");
    w.expect("the listed entrants", static_cast<int64_t>(list->cells.size()), static_cast<int64_t>(rows.size()));
    for (size_t i = 0; i < rows.size() && i < list->cells.size(); ++i)
        expectListedRow(w, list->cells[i], rows[i], "entrant " + std::to_string(i + 1), "visit");
}

// The visited squad against the last "en": the player's name, the heroes on its strip are the
// cards the answer lists, and every part of the squad the view's model holds is the answer's.
// `row` is the watcher's row the visit was asked from, whose id names the player visited.
void expectVisited(Walker& w, const Listed& row) {
    // A squad the server sent opens the view at once.
    w.expect("the visited squad (\"en\"): the squad view open after its answer",
             ChoiceSquadLayer::existing() != nullptr, true);
    w.frames(30);  // the opening animation
    Built en = w.built("en");
    en.skip(2);  // the player's id and level
    const std::string name = en.str();
    en.skip(2);  // the squad's group and a spare int
    const int32_t cards = en.i32();
    std::vector<int32_t> indexes;
    for (int32_t c = 0; c < cards && en.ok(); ++c) {
        en.skip(2);  // the card's first int and its id
        indexes.push_back(en.i32());
        en.skip(17);
        en.skip(std::max(0, en.i32()));
        en.skip(10);
    }
    ChoiceSquadLayer* view = ChoiceSquadLayer::existing();
    w.expect("the visited player", kt::json::stringAt(ReturnChoiceSquadData::shared()->getChoiceSquadJson(), "name"),
             name);
    w.expect("the visited squad's heroes", view->memberCount(), static_cast<int>(indexes.size()));
    if (!indexes.empty())
        w.expect("the visited squad's first hero", view->shownName,
                 kt::json::stringAt(KTStatic::shared()->getHeroJson(indexes[0]), "name"));
    w.say("its visit (\"en\") shows " + row.name + "'s squad: " + std::to_string(view->memberCount()) + " heroes, " +
          view->shownName + " first");
    // The row's id ends in the player's number.
    const size_t cut = row.id.rfind('_');
    expectVisitedSquad(w, "en", std::atoi(row.id.substr(cut == std::string::npos ? 0 : cut + 1).c_str()),
                       "the visited squad");
}

// The next season, which the player watches: past the rest after the first one's end, the
// entry opens again on the new season; as its countdown runs out the wait's list button
// lists the entrants ("el") with visit buttons, and a visit shows the first one's squad ("en").
void watchNextSeason(Walker& w) {
    const int32_t start = w.world().features["contest"]["start"].asInt();
    w.until(
        "the next season",
        [start] {
            return static_cast<int32_t>(engine::Clock::uptimeSeconds()) - start >=
                   season::kSeasonSeconds + season::kRestSeconds;
        },
        season::kRestSeconds + 30);
    KTCsActivityView* view = openContest(w);
    expectEntryView(w, view, "in the next season");
    w.say("the contest entry again (\"em\"): season " + std::to_string(model().season) + "'s entry, " +
          textOf(Walker::byName(view, "rank")) + ", " + std::string(model().isParticipant ? "entered" : "watched"));
    readContestRules(w, "of the next season");

    view = nextState(w, "KTCsActivityWaitForQuarterfinalView", "the next season's wait");
    expectCountDown(w, view, "距外围战开启：%s", builtSeason(w).seconds);
    expectEntrant(w, view, "in the next season's wait");
    w.tap(Walker::byName(view, "kfz_chakanzhankuanganniu.png"));
    KTCsQuarterfinalView* list = nullptr;
    w.until("the entrants' list", [&] { return (list = shownOnTop<KTCsQuarterfinalView>()) != nullptr; });
    expectWatched(w, list);
    w.say("the wait's list button lists the entrants (\"el\"): " + std::to_string(list->cells.size()) +
          " rows, first " + textOf(Walker::byName(list->cells[0], "name")) + " with a visit button");

    const std::vector<Listed> watched = builtQualifier(w, "el");
    if (watched.empty()) w.fail(kExitStepMissed, "an entrant to visit");
    const uint64_t visits = w.repliesRead("en");
    w.tap(list->cells[0]->actionButton);
    w.untilRead("the visit's answer (\"en\")", "en", visits);
    w.until("the client to take the squad in", [] { return idle(); });
    expectVisited(w, watched[0]);
    w.tap(Walker::byName(list, "back"));
    w.until("the wait's view again", [] { return shownOnTop<KTCsQuarterfinalView>() == nullptr; });
    w.tap(Walker::byName(onTop<KTCsActivityView>(), "back"));
    w.until("the view to close", [] { return onTop<KTCsActivityView>() == nullptr; });
}

void walkContest(Walker& w) {
    enterContest(w);
    listQualifier(w);
    KtCsArenaLayer* arena = openBracket(w);
    bet(w, arena);
    replay(w, arena);
    rewardsAndRules(w, arena);
    watchNextSeason(w);
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addContestWalk(WalkTable& table) {
    table.addOnce("contest", walkContest, "the embedded season has moved past its qualifier");
}

}  // namespace kt::walks
