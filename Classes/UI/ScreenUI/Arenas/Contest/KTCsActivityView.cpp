/*
 * Draws the contest's activity screen, with a class for each stage of the season on top of a
 * common frame. Each init() runs from the base outwards: the frame and its buttons, then for the
 * match views the schedule and description box, then the stage's own text and buttons, stacked
 * downwards through nextLineY_. Data is read from KTCsModel, and taps go to KTCsController, which
 * opens views or sends requests. When a countdown runs out, the tick stops and the controller asks
 * for the state again. The finals and finished-season views also listen for the bracket message
 * and then give way to the arena.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsActivityView.h"

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using namespace kt::contest;

namespace {

// Tip ids for the text of the views below. Whether an id goes to tip(), tipWith() or tipWithDate()
// depends on the values its text takes, so id and call must be changed together.
constexpr int kTipEntry = 50451;
constexpr int kTipWaitEntrant = 50452;
constexpr int kTipWatcher = 50453;
constexpr int kTipQualifier = 50454;
constexpr int kTipFinalWatcher = 50456;
constexpr int kTipFinalRound = 50457;
constexpr int kTipSeasonDates = 50458;
constexpr int kTipNextSeason = 50459;
constexpr int kTipFinal = 50460;
constexpr int kTipLineupLocked = 50466;
constexpr int kTipFighting = 50467;
constexpr int kTipSeasonOver = 51381;
// Tag by which showArenaNextFrame() recognises its own action while it is still waiting to run.
constexpr int kShowArenaAction = 0x4353;
// One character or number to a line, so the label reads downwards. Takes six integers: month, day
// and hour of the start, then of the end.
constexpr const char* kScheduleFormat =
    "本\n轮\n活\n动\n时\n间\n：\n%i\n月\n%i\n日\n%i\n时\n｜\n%i\n月\n%i\n日\n%i\n时";

engine::Size win() { return GameLayer::instance()->winSize; }

}  // namespace

// ---- the common frame -----------------------------------------------------------------

bool KTCsActivityView::init(KTCsController* controller, KTCsModel* model) {
    if (!TMLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/CROSS.plist");
    use("TP/VIP.plist");
    // Stored before a subclass goes on with its own part of init(): updateCountDown() reads
    // model_, so it may be called only after this init() has returned true.
    controller_ = controller;
    model_ = model;
    // Starts for every view, once a second. A view without a countdown has to unschedule it again
    // after the base init(), as KTCsActivityVisitView does.
    schedule(engine::selector(&KTCsActivityView::tick), 1.0f);
    const engine::Size w = win();
    engine::Sprite* bg = engine::Sprite::create("vip_di.png");
    // Puts the picture's top edge 80 points below the top of the window: with a height of 1136 and
    // a picture of 600, the centre is at 756 and the top at 1056.
    bg->setPosition(w.width / 2, w.height - 80 - bg->getContentSize().height / 2);
    addChild(bg);
    engine::Sprite* title = engine::Sprite::create("kfz_kfz.png");
    title->setPosition(w.width / 2, w.height - title->getContentSize().height / 2);
    addChild(title);
    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                    engine::selector(&KTCsActivityView::onClose), 0.9f);
    back->setName("back");
    back->setPosition(w.width - back->getContentSize().width, w.height - back->getContentSize().height);
    addChild(back);
    TMButton* rules = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", getTouchPriority(), this,
                                                          engine::selector(&KTCsActivityView::onReadme), 0.9f);
    rules->setName("rules");
    rules->setScale(0.9f);

    TMButton* reward = TMButton::buttonWithSpriteFrameName("paimingjiang.png", getTouchPriority(), this,
                                                           engine::selector(&KTCsActivityView::onRankReward), 0.9f);
    reward->setName("rankReward");
    reward->setPosition(w.width - reward->getContentSize().width,
                        w.height - title->getContentSize().height - reward->getContentSize().height);
    addChild(reward);
    // Under the title on the left: the top corner lies under the hub's notice bar.
    rules->setPosition(0, reward->getPositionY());
    addChild(rules);
    engine::Sprite* description = engine::Sprite::create("kfz_wenzimiaoshu.png");
    description->setPosition(w.width / 2, w.height * 0.75f - 70);
    addChild(description);
    // The y at which the next text line has its top. Each added line moves it down; the match
    // views set it anew inside their description box.
    nextLineY_ = w.height / 2;
    return true;
}

void KTCsActivityView::removeFromParentAndCleanup(bool cleanup) {
    // Removal can drop the last reference to this view, and the members are still read after it,
    // so a reference is held until the method ends.
    engine::RefPtr<KTCsActivityView> keep(this);
    TMLayer::removeFromParentAndCleanup(cleanup);
    // Only the view the controller holds at this moment is released, so removing an older view
    // leaves a newer one alone.
    if (controller_ && controller_->getActivityView() == this) controller_->releaseActivityView();
}

void KTCsActivityView::onClose(engine::Object*) {
    TMSound::shared()->playEffect(kCloseSound);
    ScreenUI::instance()->removeScreenUIChild(this);
}

void KTCsActivityView::onReadme(engine::Object*) { controller_->openActivityReadmeView(); }
void KTCsActivityView::onRankReward(engine::Object*) { controller_->openRankRewardView(); }

void KTCsActivityView::setExplanation(const std::string& text) {
    // Wraps at a width of 160 and, with height 0, grows as tall as the text needs. The anchor at
    // the top left makes it grow downwards.
    explanationLabel = engine::LabelTTF::create(text, kFont, 14, engine::Size(160, 0), engine::TextHAlignment::Left);
    explanationLabel->setName("explanation");
    explanationLabel->setAnchorPoint(engine::Vec2(0, 1));
    // Half of the 160 points of width, which centres the block in the window.
    const float x = win().width / 2 - 80;
    explanationLabel->setPosition(x, nextLineY_);
    addChild(explanationLabel);
    // Leaves a gap of 6 points: from 500, a text 40 points high moves the next line to 454.
    nextLineY_ -= explanationLabel->getContentSize().height + 6;
}

// Shares the left edge of setExplanation() but does not wrap, and leaves a gap of 4. The order of
// the calls is the order on the screen, from top to bottom.
engine::LabelTTF* KTCsActivityView::addLineBelow(const std::string& text) {
    engine::LabelTTF* line = engine::LabelTTF::create(text, kFont, 14);
    line->setAnchorPoint(engine::Vec2(0, 1));
    line->setPosition(win().width / 2 - 80, nextLineY_);
    addChild(line);
    nextLineY_ -= line->getContentSize().height + 4;
    return line;
}

TMButton* KTCsActivityView::addButton(const char* picture, engine::SelCallFuncO handler, float scale, float x, float y,
                                      bool bobbing) {
    // The picture must be the name of a loaded sprite frame and not of an image file. It also
    // becomes the node's name, so two buttons with one picture in a view could not be told apart
    // by name.
    TMButton* b = TMButton::buttonWithSpriteFrameName(picture, getTouchPriority(), this, handler, 0.9f);
    b->setName(picture);
    b->setScale(scale);
    b->setPosition(x, y);
    addChild(b);
    if (bobbing) bob(b);
    // Kept in the order of creation, next to being children of the view.
    buttons.push_back(b);
    return b;
}

// Without a prefix the format takes one "%s", the clock; with a prefix it takes two, the prefix
// first.
bool KTCsActivityView::showCountDown(const char* format, const char* prefix) {
    const int seconds = ReturnBaseData::instance()->getCountDownSeconds(model_->countDownEnd);
    // A time already past is shown as zero; cast to unsigned as it is, -1 would become a huge
    // number.
    const std::string clock = TMStringFromSecondsClockStyle(seconds < 0 ? 0u : static_cast<unsigned>(seconds));
    const std::string text = prefix ? TMFormat(format, prefix, clock.c_str()) : TMFormat(format, clock.c_str());
    // The label is made on the first call, at the current nextLineY_. The init() methods therefore
    // call updateCountDown() after their other lines, and the ticks later only change the text.
    if (!countDownLabel) {
        countDownLabel = addLineBelow(text);
        countDownLabel->setName("countDown");
    } else {
        countDownLabel->setString(text);
    }
    // Zero still counts as running: 5 and 0 return true, and only -1 or less ends the countdown.
    if (seconds >= 0) return true;
    finishCountDown();
    return false;
}

void KTCsActivityView::finishCountDown() {
    // Stopped before the request, or the tick would go on and ask again each second until the
    // answer came. This can happen within init() itself, when the end has passed before the view
    // is built.
    unschedule(engine::selector(&KTCsActivityView::tick));
    controller_->sendRequestInit();
}

// ---- the views of states 0-12 -----------------------------------------------------------

const char* KTCsActivityMatchView::movementOfState(int state) {
    // Indexed by state and needs an entry for each one up to kStateLastFinal. From state 3 on, two
    // states share a movement: 3 and 4 give "tip4", 11 and 12 give "tip8".
    static const char* const kMovements[] = {"tip1", "tip2", "tip3", "tip4", "tip4", "tip5", "tip5",
                                             "tip6", "tip6", "tip7", "tip7", "tip8", "tip8"};
    // A state outside the table gives an empty name, for which init() creates no animation.
    return state >= 0 && state <= KTCsModel::kStateLastFinal ? kMovements[state] : "";
}

bool KTCsActivityMatchView::init(KTCsController* controller, KTCsModel* model) {
    if (!KTCsActivityView::init(controller, model)) return false;
    const ActivityDate& b = model->preliminariesBegin;
    const ActivityDate& e = model->finalsEnd;
    engine::LabelBMFont* dates = engine::LabelBMFont::create(
        TMFormat(kScheduleFormat, b.month, b.day, b.hour, e.month, e.day, e.hour), "buld_heisefaguangzi.fnt");
    dates->setName("schedule");
    // Anchored at the middle of its left side, so the column touches the window's left edge and is
    // centred in height.
    dates->setAnchorPoint(engine::Vec2(0, 0.5f));
    dates->setPosition(0, win().height / 2);
    addChild(dates);
    scheduleText = dates;
    descriptionFrame = engine::Sprite::create("kfz_wenzimiaoshukuang.png");
    descriptionFrame->setPosition(win().width / 2, win().height / 2);
    addChild(descriptionFrame);
    // Kept as a member, so the movement chosen for this state can still be read after init().
    playedMovement = movementOfState(model->state);
    if (!playedMovement.empty()) {
        BoFlash* words = BoFlash::create("kfz_font");
        words->setScale(0.8f);
        words->setPosition(descriptionFrame->getPosition());
        addChild(words);
        words->playTo(playedMovement.c_str());
    }
    // Moves the text cursor to 10 points below the top of the description box. With the box
    // centred at 568 and 200 high, the first line starts at 658. Subclasses add their text after
    // this init(), or it would land elsewhere.
    nextLineY_ = descriptionFrame->getPositionY() + descriptionFrame->getContentSize().height / 2 - 10;
    return true;
}

bool KTCsActivityEntryView::init(KTCsController* controller, KTCsModel* model) {
    if (!KTCsActivityMatchView::init(controller, model)) return false;
    setExplanation(tipWithDate(kTipEntry, model->preliminariesEnd));
    rankLabel = addLineBelow(TMFormat("目前排名：%i", model->rank));
    rankLabel->setName("rank");
    addButton("kfz_renjiepaiweizhananniu.png", engine::selector(&KTCsActivityEntryView::onRankButtDown), 1,
              win().width / 2, win().height * 0.2f, true);
    // Comes last so that the countdown line is placed under the rank.
    updateCountDown();
    return true;
}

void KTCsActivityEntryView::updateCountDown() { showCountDown("距外围战：%s"); }
void KTCsActivityEntryView::onRankButtDown(engine::Object*) { controller_->openRankListView(); }

bool KTCsActivityWaitForQuarterfinalView::init(KTCsController* controller, KTCsModel* model) {
    if (!KTCsActivityMatchView::init(controller, model)) return false;
    const float x = win().width / 2, y = win().height * 0.2f;
    // An entrant can change the squad while waiting; anyone else gets a button that requests the
    // visit list instead.
    if (model->isParticipant) {
        setExplanation(tip(kTipWaitEntrant));
        addButton("kfz_cansanzhenronganniu.png",
                  engine::selector(&KTCsActivityWaitForQuarterfinalView::onSquadButtDown), 1, x, y, true);
    } else {
        setExplanation(tip(kTipWatcher));
        addButton("kfz_chakanzhankuanganniu.png",
                  engine::selector(&KTCsActivityWaitForQuarterfinalView::onCheckButtDown), 1, x, y, true);
    }
    updateCountDown();
    return true;
}

void KTCsActivityWaitForQuarterfinalView::updateCountDown() { showCountDown("距外围战开启：%s"); }
void KTCsActivityWaitForQuarterfinalView::onSquadButtDown(engine::Object*) { controller_->openSquadView(); }
void KTCsActivityWaitForQuarterfinalView::onCheckButtDown(engine::Object*) { controller_->sendRequestVisitList(); }

bool KTCsActivityQuarterfinalView::init(KTCsController* controller, KTCsModel* model) {
    if (!KTCsActivityMatchView::init(controller, model)) return false;
    const float x = win().width / 2, y = win().height * 0.2f;
    if (model->isParticipant) {
        setExplanation(tipWithDate(kTipQualifier, model->qualifierEnd));
        // Created empty and filled by updateRank(), so the wording of the rank stands in one place
        // for the first showing and for later changes.
        rankLabel = addLineBelow("");
        rankLabel->setName("rank");
        updateRank();
        // Two buttons share the row, 70 points to each side of the centre and at scale 0.8; the
        // single button for watchers stands in the centre at full size.
        addButton("kfz_cansanzhenronganniu.png", engine::selector(&KTCsActivityQuarterfinalView::onSquadButtDown), 0.8f,
                  x - 70, y, true);
        addButton("kfz_jinruwaiweizhananniu.png", engine::selector(&KTCsActivityQuarterfinalView::onOpenQuarterBattle),
                  0.8f, x + 70, y, true);
    } else {
        setExplanation(tip(kTipWatcher));
        addButton("kfz_chakanzhankuanganniu.png", engine::selector(&KTCsActivityQuarterfinalView::onCheckButtDown), 1,
                  x, y, true);
    }
    updateCountDown();
    return true;
}

void KTCsActivityQuarterfinalView::updateRank() {
    // Watchers have no rank label, so a change of rank is ignored for them.
    if (rankLabel) rankLabel->setString(TMFormat("外围战排名：%i", model_->rank));
}
void KTCsActivityQuarterfinalView::updateCountDown() { showCountDown("距外围战结束：%s"); }
void KTCsActivityQuarterfinalView::onSquadButtDown(engine::Object*) { controller_->openSquadView(); }
void KTCsActivityQuarterfinalView::onOpenQuarterBattle(engine::Object*) { controller_->sendRequestChallengeList(); }
void KTCsActivityQuarterfinalView::onCheckButtDown(engine::Object*) { controller_->sendRequestVisitList(); }

bool KTCsActivityFinalView::init(KTCsController* controller, KTCsModel* model) {
    // Cleared first, so that only a fighting state sets it below.
    lineupLocked = false;
    if (!KTCsActivityMatchView::init(controller, model)) return false;
    const int state = model->state;
    // In the finals the even states are the fights and the odd ones the waits between them: 4 is a
    // fight, 5 a wait.
    const bool fighting = state % 2 == 0;
    if (fighting) {
        setExplanation(tip(kTipFighting));
        // From now on the squad button only shows a toast. The button itself is still added below
        // for entrants.
        lineupLocked = true;
    } else if (!model->isParticipant) {
        setExplanation(tip(kTipFinalWatcher));
    } else if (state == 11) {
        setExplanation(tipWithDate(kTipFinal, model->finalsEnd));
    } else {
        // Holds addresses inside this model, so unlike kLeft it cannot be static. The two tables
        // run in parallel: strong16End goes with 16, halfFinalsEnd with 2.
        const ActivityDate* ends[] = {&model->strong16End, &model->strong8End, &model->strong4End,
                                      &model->halfFinalsEnd};
        static const int kLeft[] = {16, 8, 4, 2};
        // Indexes both four-entry tables, so roundOfState() must give 0 to 3 for the states that
        // get this far. State 11 has its own branch above for that reason.
        const int r = KTCsModel::roundOfState(state);
        const ActivityDate& d = *ends[r];
        // The date fills the first four places of the tip and the number of players left the
        // fifth, for instance 8 when the index is 1.
        setExplanation(tipWith(kTipFinalRound, {d.year, d.month, d.day, d.hour, kLeft[r]}));
    }
    const float x = win().width / 2, y = win().height * 0.2f;
    if (model->isParticipant) {
        addButton("kfz_cansanzhenronganniu.png", engine::selector(&KTCsActivityFinalView::onSquadButtDown), 0.8f,
                  x - 70, y, true);
        // This button and the watchers' one below lead to the same request; only the picture, the
        // size and the place differ.
        addButton("kfz_chakanzhankuanganniu.png", engine::selector(&KTCsActivityFinalView::onOpenFinalBattle), 0.8f,
                  x + 70, y, true);
    } else {
        addButton("kfz_canjiajingcaianniu.png", engine::selector(&KTCsActivityFinalView::onCheckButtDown), 1, x, y,
                  true);
    }
    updateCountDown();
    return true;
}

void KTCsActivityFinalView::updateCountDown() {
    // The format has two places, so a prefix must be passed. Only the first state of the finals
    // has its own wording.
    showCountDown("%s：%s", model_->state == KTCsModel::kStateFirstFinal ? "距跨服战开启" : "倒计时间");
}

void KTCsActivityFinalView::onEnter() {
    KTCsActivityMatchView::onEnter();
    // Registered only while the view is on the stage. onExit() must name the same message, object
    // and method, or the bus would go on calling a view that has left.
    TMMessageManager::shared()->registerObserver(kt::msg::kContestBracketRead, this,
                                                 &KTCsActivityFinalView::toShowArenaLayer);
}

void KTCsActivityFinalView::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kContestBracketRead, this,
                                                   &KTCsActivityFinalView::toShowArenaLayer);
    // The base class comes last here and first in onEnter(), so the two mirror each other.
    KTCsActivityMatchView::onExit();
}

void KTCsActivityFinalView::onSquadButtDown(engine::Object*) {
    // Tested at the tap, so a locked lineup explains itself with a toast where the button would
    // otherwise open the squad.
    if (lineupLocked) toast(tip(kTipLineupLocked));
    else controller_->openSquadView();
}
void KTCsActivityFinalView::onOpenFinalBattle(engine::Object*) { controller_->sendRequestInitArena(); }
void KTCsActivityFinalView::onCheckButtDown(engine::Object*) { controller_->sendRequestInitArena(); }

// Does not swap the screens at once: the swap releases this view, while the message is still being
// delivered to it.
void KTCsActivityFinalView::toShowArenaLayer(engine::Object*) { showArenaNextFrame(); }

void KTCsActivityView::showArenaNextFrame() {
    // A second bracket message before the action has run finds it by its tag and adds nothing, so
    // the swap is made once.
    if (getActionByTag(kShowArenaAction)) return;
    // An action runs when the action manager next steps it, after the handler that queued it has
    // returned.
    engine::Action* later = engine::CallFunc::create(this, engine::selector(&KTCsActivityView::showArenaNow));
    later->setTag(kShowArenaAction);
    runAction(later);
}

void KTCsActivityView::showArenaNow() {
    // Releasing the view below can drop its last reference while this method is still running, so
    // it is held until the end.
    const engine::RefPtr<KTCsActivityView> self(this);
    KTCsController* c = controller_;
    c->showArenaLayer();
    // The arena is put up first, and only then does the controller let go of this view.
    c->releaseActivityView();
}

// ---- the finished season -------------------------------------------------------------------

bool KTCsActivityVisitView::init(KTCsController* controller, KTCsModel* model) {
    // Builds on the plain frame and not on the match view, so there is no schedule column,
    // description box or animation here.
    if (!KTCsActivityView::init(controller, model)) return false;
    const engine::Color3B brown(60, 0, 0);
    const engine::Size w = win();
    const ActivityDate& b = model->preliminariesBegin;
    const ActivityDate& e = model->finalsEnd;
    // Takes over the name and the member that setExplanation() would fill, but is centred and
    // coloured, so it is made by hand and leaves nextLineY_ alone.
    engine::LabelTTF* dates =
        engine::LabelTTF::create(tipWith(kTipSeasonDates, {b.month, b.day, e.month, e.day}), kFont, 14);
    dates->setName("explanation");
    dates->setColor(brown);
    dates->setPosition(w.width / 2, w.height / 2 - 10);
    addChild(dates);
    explanationLabel = dates;
    engine::LabelTTF* over = engine::LabelTTF::create(tip(kTipSeasonOver), kFont, 14);
    over->setColor(brown);
    over->setPosition(w.width / 2, dates->getPositionY() - 25);
    addChild(over);
    // The rest of the column is placed from here. In a window 1136 high the dates are at 558, the
    // line below at 533, this plate at 473, the champion at 483 and the next season at 403, so
    // moving one item moves those after it.
    TMButton* plate = addButton("kfz_guanjundi.png", engine::selector(&KTCsActivityVisitView::onOpenFinalBattle), 1,
                                w.width / 2, over->getPositionY() - 60, true);
    championLabel = engine::LabelTTF::create(
        TMFormat("%s   %s", model->championFirst.c_str(), model->championSecond.c_str()), kFont, 20);
    championLabel->setName("champion");
    championLabel->setColor(engine::Color3B(250, 250, 180));
    // Added after the plate and with the same order, so the name is drawn over the picture.
    championLabel->setPosition(plate->getPositionX(), plate->getPositionY() + 10);
    addChild(championLabel);
    const ActivityDate& n = model->nextSeasonBegin;
    engine::LabelTTF* next = engine::LabelTTF::create(tipWith(kTipNextSeason, {n.month, n.day}), kFont, 14);
    next->setName("nextSeason");
    next->setColor(brown);
    next->setPosition(w.width / 2, plate->getPositionY() - 70);
    addChild(next);
    // A finished season has no countdown.
    unschedule(engine::selector(&KTCsActivityView::tick));
    return true;
}

void KTCsActivityVisitView::onEnter() {
    KTCsActivityView::onEnter();
    // Pairs with onExit() in the same way as in KTCsActivityFinalView, so the bracket message
    // reaches this view only while it is on the stage.
    TMMessageManager::shared()->registerObserver(kt::msg::kContestBracketRead, this,
                                                 &KTCsActivityVisitView::toShowArenaLayer);
}

void KTCsActivityVisitView::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kContestBracketRead, this,
                                                   &KTCsActivityVisitView::toShowArenaLayer);
    KTCsActivityView::onExit();
}

void KTCsActivityVisitView::onOpenFinalBattle(engine::Object*) {
    // One part of the champion's name is enough; only when both are empty does the tap send
    // nothing.
    if (!model_->championFirst.empty() || !model_->championSecond.empty()) controller_->sendRequestInitArena();
}

void KTCsActivityVisitView::toShowArenaLayer(engine::Object*) { showArenaNextFrame(); }
