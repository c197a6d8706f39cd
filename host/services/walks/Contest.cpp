// The cross-server contest: the wars hub's contest entry ("em") opens the qualifier view
// of the embedded season, whose enter button lists the qualifier ("eb"); the list closes
// by its back button. The season is stepped by the embedded server in game time: once the
// qualifier's countdown has run out the view asks again ("em") and the round of 16's wait
// opens; its bracket button brings the bracket ("eo"), on the round's page with the
// player's entry marked. An entry of the round is tapped ("ec") and a bet placed on it
// ("ep"); a swipe pages back to the round of 32, where a finished match's first replay is
// downloaded from the embedded web service and played to its result. The bracket's back
// button brings the view back ("em"), which opens the rank rewards (the final's row dragged
// sideways) and the rules (dragged up).
#include <string>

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
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/ContestSeason.h"
#include "host/services/walks/ScreenSteps.h"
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

KTCsActivityView* activityOfState(int state) {
    KTCsActivityView* v = onTop<KTCsActivityView>();
    return v && idle() && model().state == state ? v : nullptr;
}

void enterContest(Walker& w) {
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
    w.until("the qualifier view", [&] { return (view = activityOfState(season::kQualifierState)) != nullptr; });
    w.expect("the view", view->typeName(), "KTCsActivityQuarterfinalView");
    w.expectShows(Walker::byName(view, "rank"), "the qualifier rank", TMFormat("外围战排名：%i", season::kOwnRank));
    w.say("the contest entry (\"em\") opens the qualifier view: " + textOf(Walker::byName(view, "rank")) +
          ", the phase ends in " + std::to_string(season::kQualifierSeconds) + " s");
}

void listQualifier(Walker& w) {
    KTCsActivityView* view = onTop<KTCsActivityView>();
    w.tap(Walker::byName(view, "kfz_jinruwaiweizhananniu.png"));
    KTCsQuarterfinalView* list = nullptr;
    w.until("the qualifier list", [&] { return (list = shownOnTop<KTCsQuarterfinalView>()) != nullptr; });
    const auto& rows = season::opponents();
    w.expect("the listed opponents", static_cast<int64_t>(list->cells.size()), static_cast<int64_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        w.expectShows(Walker::byName(list->cells[i], "name"), "opponent " + std::to_string(i + 1), rows[i].name);
        w.expect("opponent " + std::to_string(i + 1) + "'s button", list->cells[i]->actionButton->getName(),
                 "challenge");
    }
    w.expect("the first row's faces", static_cast<int64_t>(list->cells[0]->faces.size()), 2);
    w.say("the enter button lists the qualifier (\"eb\"): " + std::to_string(list->cells.size()) +
          " opponents, first " + textOf(Walker::byName(list->cells[0], "name")) + " (" +
          textOf(Walker::byName(list->cells[0], "rank")) + ", " + textOf(Walker::byName(list->cells[0], "server")) +
          "), " + std::string(list->cells[0]->badge ? "a bracket place" : "no bracket place"));
    w.tap(Walker::byName(list, "back"));
    w.until("the qualifier view again", [] { return shownOnTop<KTCsQuarterfinalView>() == nullptr; });
}

KtCsArenaLayer* openBracket(Walker& w) {
    KTCsActivityView* view = nullptr;
    w.until(
        "the season's next state", [&] { return (view = activityOfState(season::kBracketState)) != nullptr; },
        season::kQualifierSeconds + 30);
    w.expect("the view", view->typeName(), "KTCsActivityFinalView");
    w.say("the qualifier's countdown runs out in game time and \"em\" brings the round of 16's wait: " +
          textOf(view->countDownLabel).substr(0, std::string("倒计时间").size()));
    w.tap(Walker::byName(view, "kfz_chakanzhankuanganniu.png"));
    KtCsArenaLayer* arena = nullptr;
    w.until("the bracket", [&] { return (arena = shownOnTop<KtCsArenaLayer>()) != nullptr && !arena->isMoving; });
    w.frames(40);
    w.expect("the bracket's page", arena->currentPage, 1);
    const TMButton* own = arena->columns[1]->buttons[0];
    if (!Walker::byName(const_cast<TMButton*>(own), "ownMark")) w.fail(kExitStepMissed, "the own entry's mark");
    const std::string first = "[T]" + w.world().player.name;
    w.expectShows(Walker::byName(const_cast<TMButton*>(own), "name"), "the own entry", first);
    w.say("the bracket button (\"eo\") opens the bracket on the last 16, the own entry " + first + " marked");
    return arena;
}

KtCsArenaPlayerView* openEntry(Walker& w, KtCsArenaLayer* arena, int column, int entry) {
    w.tap(arena->columns[column]->buttons[entry]);
    KtCsArenaPlayerView* popup = nullptr;
    w.until("the entry's popup", [&] { return idle() && (popup = onPopups<KtCsArenaPlayerView>()) != nullptr; });
    return popup;
}

void bet(Walker& w, KtCsArenaLayer* arena) {
    KtCsArenaPlayerView* popup = openEntry(w, arena, 1, 2);
    const std::string id = season::bracketRound(1, "")[2].id;
    w.expect("the tapped entry", kt::json::stringAt(model().selectedPlayer, "player_id"), id);
    w.expectShows(popup->betLabel, "the bet figure", std::to_string(season::kBetBase));
    const int stake = popup->lowButton->getTag();
    const int gold = ReturnBaseData::instance()->getGold();
    w.tap(popup->lowButton);
    confirm(w, KtCsArenaPlayerView::kBetAlert);
    w.until("the bet", [&] { return idle() && popup->lowButton->isGrayScale(); });
    w.expect("the gold after the bet", ReturnBaseData::instance()->getGold(), w.world().player.gold);
    w.expect("the stake taken", gold - ReturnBaseData::instance()->getGold(), stake);
    w.expectShows(popup->betLabel, "the new bet figure", std::to_string(season::kBetBase + stake));
    w.say("a bet of " + std::to_string(stake) + " gold on " + textOf(Walker::byName(popup, "name")) +
          " (\"ep\"): the figure " + std::to_string(season::kBetBase) + " -> " + textOf(popup->betLabel) +
          ", both stakes grey");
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
    const std::string name = textOf(Walker::byName(popup, "name"));
    w.tap(popup->replayButtons[0]);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the replay's result",
        [&] {
            result = KeltoWarsResultLayer::existing();
            return result && result->getParent() && idle();
        },
        120);
    // The file says the attacker won replay 1; the defender's side sees a loss.
    const int shown = kt::json::intAt(ReturnWarsProcessData::shared()->battleJson, "user_is_win");
    w.expect("the replay's result from the defender's side", shown, 1 - season::replayWin(1));
    w.expect("the battle mode", GameLayer::instance()->battleMode, 15);
    w.say("replay 1 of " + name + "'s match, downloaded from the web service, plays (mode 15) to its result: " +
          (shown ? "won" : "lost") + " from " + name + "'s side");
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the bracket after the replay", [] {
        KeltoWarsResultLayer* r = KeltoWarsResultLayer::existing();
        KeltoWarsProcessLayer* p = KeltoWarsProcessLayer::existing();
        return (!r || !r->getParent()) && (!p || !p->getParent()) && idle();
    });
    if (KtCsArenaPlayerView* still = onPopups<KtCsArenaPlayerView>()) {
        w.tap(Walker::byName(still, "back"));
        w.until("the popup to close", [] { return onPopups<KtCsArenaPlayerView>() == nullptr; });
    }
}

void rewardsAndRules(Walker& w, KtCsArenaLayer* arena) {
    w.tap(arena->backButton);
    KTCsActivityView* view = nullptr;
    w.until("the view again", [&] { return (view = activityOfState(season::kBracketState)) != nullptr; });
    w.say("the bracket's back button asks again (\"em\"): the round of 16's wait");
    w.tap(Walker::byName(view, "rankReward"));
    KTCsRankRewardView* rewards = nullptr;
    w.until("the rank rewards", [&] { return (rewards = shownOnTop<KTCsRankRewardView>()) != nullptr; });
    w.expect("the placings", static_cast<int64_t>(rewards->rowLists.size()), 8);
    const Json::Value& finals =
        kt::json::member(KTStatic::shared()->getConfigJson("acrossServerBattle"), "finalsReward");
    w.expect("the final's rewards", rewards->rowLists[0]->itemTotal,
             (kt::json::toInt(kt::json::element(finals, 0)) > 0) + (kt::json::toInt(kt::json::element(finals, 1)) > 0) +
                 kt::json::size(kt::json::element(finals, 2)));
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
    w.tap(Walker::byName(onTop<KTCsActivityView>(), "rules"));
    KTCsReadmeView* rules = nullptr;
    w.until("the rules", [&] { return (rules = onPopups<KTCsReadmeView>()) != nullptr; });
    w.frames(30);
    w.expect("the rules' paragraphs", static_cast<int64_t>(rules->paragraphs.size()), 8);
    w.say("the rules: " + textOf(rules->paragraphs[0]));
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
    backToVillage(w);
    w.say("back on the home screen");
}

}  // namespace

void addContestWalk(WalkTable& table) {
    table.addOnce("contest", walkContest, "the embedded season has moved past its qualifier");
}

}  // namespace kt::walks
