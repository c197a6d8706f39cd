/*
 * Shows the recruiting festival and sends its draw requests. init builds the window once: the
 * scene file's named nodes are bound, then most act as placeholders that live buttons, labels and
 * cards replace. After that two paths keep it current: a one-second timer redraws the countdowns,
 * and a drawn message makes onChouQu re-read the shared festival state and redraw the board, score
 * and draw button. Button handlers change nothing locally; they check that state and send a
 * request. The observers live between onEnter and onExit, and a matching activity-closed message
 * closes the window.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/KTRecruitingFestivalLayer.h"

#include <algorithm>
#include <climits>

#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kDrawFrame = "rzwhd_zuanshichouqu.png";
constexpr const char* kRewardDrawFrame = "rzwhd_zuanshichouqufree.png";
// The kind of draw the request carries. Kinds 0 and 1 both come from the same button, which picks
// one by the remaining score; kind 2 comes from the free button.
constexpr int kPaidDraw = 0;
constexpr int kRewardDraw = 1;
constexpr int kFreeDraw = 2;
const engine::Color3B kText(47, 17, 3);

ReturnActivityData* activity() { return ReturnActivityData::shared(); }
// A reference into the shared state, fetched anew at each use, so handlers see the values of the
// latest server answer rather than a copy taken when the window opened.
const Json::Value& festival() { return activity()->festivalState; }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("hrHoliday"); }
int serverNow() { return ReturnBaseData::instance()->getCurrentServerTime(); }

// The reward draws a remaining score buys: none while the festival names no price.
int rewardDraws(int remain, int price) {
    // Guards the division below.
    if (price == 0) return 0;
    // Integer division drops the part that buys no whole draw: 25 points at a price of 10 give 2.
    // Dividing in 64 bits matters for INT_MIN by -1, whose result does not fit an int and is
    // clamped to INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(remain) / price, INT_MIN, INT_MAX));
}

// Binds a member of the expected node type, releasing what it held before.
template <class T>
bool bindAs(engine::RefPtr<T>& slot, engine::Node* node, const char* name) {
    // The cast also yields null for a null node, so a missing node and one of the wrong class are
    // both logged and refused, and the slot keeps whatever it held.
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) {
        engine::log("recruitingFestival: member %s is not of its type", name);
        return false;
    }
    slot = typed;
    return true;
}

void animateLoop(engine::Sprite* sprite, const char* animation) {
    // Both a missing sprite and an animation name absent from the cache are tolerated: the picture
    // then simply stands still.
    if (!sprite) return;
    engine::Animation* a = engine::AnimationCache::shared()->animationByName(animation);
    if (a) sprite->runAction(engine::RepeatForever::create(engine::Animate::create(a)));
}

}  // namespace

KTRecruitingFestivalLayer* KTRecruitingFestivalLayer::create() {
    auto* l = new KTRecruitingFestivalLayer();
    // A layer whose init fails has not been autoreleased yet, so it is deleted here directly. On
    // success the pool's reference goes away later unless a parent has retained the layer by then.
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool KTRecruitingFestivalLayer::onAssignCCBMemberVariable(engine::Object*, const char* name, engine::Node* node) {
    // A null name becomes an empty string, which matches no member and ends in the false at the
    // bottom. Names are compared exactly, so renaming a node in the scene file leaves its member
    // null.
    const std::string n = name ? name : "";
    if (n == "brannocMouth") return bindAs(brannocMouth_, node, name);
    if (n == "brannocEye") return bindAs(brannocEye_, node, name);
    if (n == "heartImg") return bindAs(heartImg_, node, name);
    if (n == "currentScoreLbl") return bindAs(currentScoreLbl_, node, name);
    if (n == "timerLbl") return bindAs(timerLbl_, node, name);
    if (n == "goldLbl") return bindAs(goldLbl_, node, name);
    if (n == "mianfeiBtnImg") return bindAs(mianfeiBtnImg_, node, name);
    if (n == "zuanshiBtnImg") return bindAs(zuanshiBtnImg_, node, name);
    if (n == "paimingBg") return bindAs(paimingBg_, node, name);
    if (n == "freeTimesLbl") return bindAs(freeTimesLbl_, node, name);
    if (n == "detailBtnImg") return bindAs(detailBtnImg_, node, name);
    if (n == "deadlineMonthLbl") return bindAs(deadlineMonthLbl_, node, name);
    if (n == "deadlineDayLbl") return bindAs(deadlineDayLbl_, node, name);
    if (n == "jiangpinPos") return bindAs(jiangpinPos_, node, name);
    if (n == "qiqiu1") return bindAs(qiqiu1_, node, name);
    if (n == "qiqiu2") return bindAs(qiqiu2_, node, name);
    if (n == "goldAttr") return bindAs(goldAttr_, node, name);
    return false;
}

// Gives null both for a name it does not know and for a known member that was never bound. The
// names here must stay in step with onAssignCCBMemberVariable and with the list init checks, or
// init logs a bound member as missing.
engine::Node* KTRecruitingFestivalLayer::member(const std::string& n) const {
    const std::pair<const char*, engine::Node*> all[] = {{"brannocMouth", brannocMouth_},
                                                         {"brannocEye", brannocEye_},
                                                         {"heartImg", heartImg_},
                                                         {"currentScoreLbl", currentScoreLbl_},
                                                         {"timerLbl", timerLbl_},
                                                         {"goldLbl", goldLbl_},
                                                         {"mianfeiBtnImg", mianfeiBtnImg_},
                                                         {"zuanshiBtnImg", zuanshiBtnImg_},
                                                         {"paimingBg", paimingBg_},
                                                         {"freeTimesLbl", freeTimesLbl_},
                                                         {"detailBtnImg", detailBtnImg_},
                                                         {"deadlineMonthLbl", deadlineMonthLbl_},
                                                         {"deadlineDayLbl", deadlineDayLbl_},
                                                         {"jiangpinPos", jiangpinPos_},
                                                         {"qiqiu1", qiqiu1_},
                                                         {"qiqiu2", qiqiu2_},
                                                         {"goldAttr", goldAttr_}};
    for (const auto& [name, node] : all)
        if (n == name) return node;
    return nullptr;
}

bool KTRecruitingFestivalLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/RZWHD.plist");
    use("TP/VillageMapBuild.plist");
    _drawBg(BG_STYLE_2);
    _drawCurtain(false);
    // The scene has to be read before the code below, which works on the members it binds. An
    // unread scene or an unbound member does not fail init: the null checks further down skip that
    // part or place its replacement on the layer itself.
    root_ = ccbReadLayer("ccb/recruitingFestival.ccbi");
    if (root_) addChild(root_, 3);
    for (const char* name : {"brannocMouth", "brannocEye", "heartImg", "currentScoreLbl", "timerLbl", "goldLbl",
                             "mianfeiBtnImg", "zuanshiBtnImg", "paimingBg", "freeTimesLbl", "detailBtnImg",
                             "deadlineMonthLbl", "deadlineDayLbl", "jiangpinPos", "qiqiu1", "qiqiu2", "goldAttr"}) {
        if (!member(name)) engine::log("recruitingFestival: no member %s", name);
    }

    if (goldAttr_) TMReplaceControlWithSamePosition(KTAttributeControl::createWithAttr(4, {255, 255, 255}), goldAttr_);
    if (heartImg_) {
        BoFlash* heart = BoFlash::create("xin_1");
        heart->playTo("play");
        TMReplaceControlWithSamePosition(heart, heartImg_);
    }
    // The two animations are set up under their names first, because animateLoop looks them up by
    // name and does nothing when it finds none.
    useAnimation("rzwhd_zui_%i.png", 1, 2, 0.3f, "brannoc_mouth", false, true);
    useAnimation("rzwhd_yanjing_%i.png", 1, 2, 2.0f, "brannoc_eye", false, true);
    animateLoop(brannocMouth_, "brannoc_mouth");
    animateLoop(brannocEye_, "brannoc_eye");

    if (currentScoreLbl_) currentScoreLbl_->setString(std::to_string(intAt(festival(), "my_score")));
    if (timerLbl_) timerLbl_->setString(TMStringFromSecondsClockStyle(activity()->getRemainSecondsForFree()));
    if (goldLbl_) goldLbl_->setString(std::to_string(intAt(config(), "goldValue")).c_str());
    if (freeTimesLbl_) freeTimesLbl_->setFontName(kFont);

    freeButton_ = TMButton::buttonWithSpriteFrameName("rzwhd_mianfeichouqu.png", getTouchPriority(), this,
                                                      engine::selector(&KTRecruitingFestivalLayer::onFreeChouQu), 0.9f);
    freeButton_->setName("free");
    if (mianfeiBtnImg_) TMReplaceControlWithSamePosition(freeButton_, mianfeiBtnImg_);
    // Starts with the paid look so that a button and its dot exist from here on; _updateStatus at
    // the end of init swaps the frame if the remaining score already buys a reward draw.
    setDrawButton(kDrawFrame);
    detailButton_ = TMButton::buttonWithSpriteName("rzwhd_huodongshuoming.png", getTouchPriority(), this,
                                                   engine::selector(&KTRecruitingFestivalLayer::onDetailBtn), 0.9f);
    detailButton_->setName("detail");
    if (detailBtnImg_) TMReplaceControlWithSamePosition(detailButton_, detailBtnImg_);

    // The separate month and day labels are hidden, and one countdown label takes the month
    // label's place, shifted 30 to the right. The month label still serves as the anchor for
    // position and parent.
    if (deadlineMonthLbl_) deadlineMonthLbl_->setVisible(false);
    if (deadlineDayLbl_) deadlineDayLbl_->setVisible(false);
    // Must come before the first _onTimer call, which counts down to the moment stored here.
    readFestivalEnd();
    deadline_ = engine::LabelTTF::create(
        TMStringFromSecondsClockStyle(intAt(festival(), "end_time") > 0 ? intAt(festival(), "end_time") : 0), kFont,
        12);
    deadline_->setName("deadline");
    deadline_->setColor({0, 0, 0});
    if (deadlineMonthLbl_ && deadlineMonthLbl_->getParent()) {
        deadline_->setPosition(deadlineMonthLbl_->getPositionX() + 30, deadlineMonthLbl_->getPositionY());
        deadlineMonthLbl_->getParent()->addChild(deadline_);
    } else {
        // Without a month label in the tree there is no anchor, so the countdown goes straight
        // onto the layer, above the scene root's order of 3.
        addChild(deadline_, 4);
    }

    for (engine::Sprite* balloon : {qiqiu1_.get(), qiqiu2_.get()}) {
        if (!balloon) continue;
        // Two seconds down by 30 and two seconds back up. The moves cancel out, so the balloon
        // ends each four-second round where it began and does not wander however long the window
        // stays open.
        balloon->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(2.f, {0, -30}), engine::MoveBy::create(2.f, {0, 30})})));
    }

    PageOfCard* best = PageOfCard::create(activity()->bestRewardKind, 1, Json::Value(), true, activity()->bestRewardId,
                                          false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
    if (best && jiangpinPos_) {
        // The touch sprite takes the card's own size and holds the card at its centre, so the area
        // that reacts matches the picture. The 0.7 scale is set on the parent and shrinks both: a
        // card 100 wide shows and reacts at 70.
        const engine::Size s = best->getContentSize();
        TMTouchableSpriteSimple* touch = TMTouchableSpriteSimple::touchableLayerWithSize(
            s, getTouchPriority(), this, engine::selector(&KTRecruitingFestivalLayer::onBestRewardDetail));
        touch->setName("bestReward");
        best->setPosition(s.width / 2, s.height / 2);
        touch->addChild(best);
        touch->setScale(0.7f);
        TMReplaceControlWithSamePosition(touch, jiangpinPos_);
    }

    _drawLeaderBoard();
    // The timer first fires after a second, so the direct call fills the countdowns and sets the
    // free button's state at once. The free button has to exist by now, since _onTimer uses it
    // without a null check.
    schedule(engine::selector(&KTRecruitingFestivalLayer::_onTimer), 1.f);
    _onTimer();
    _updateStatus();
    _drawCloseBtn();
    return true;
}

void KTRecruitingFestivalLayer::readFestivalEnd() {
    // "end_time" counts the seconds left, not a moment, so it is turned into a fixed server time:
    // 3600 left at server time 1000 is stored as 4600. Negative values count as 0, which makes the
    // end now. The sum is formed in 64 bits before wrap32 brings it back to an int.
    const int left = std::max(0, intAt(festival(), "end_time"));
    endsAt_ = wrap32(static_cast<int64_t>(serverNow()) + left);
}

void KTRecruitingFestivalLayer::onEnter() {
    KTLayer::onEnter();
    // Registered on enter and dropped on exit, so messages reach the window only while it is on
    // stage. Each observer added here needs its counterpart in onExit.
    TMMessageManager::shared()->registerObserver(kt::msg::kFestivalDrawn, this, &KTRecruitingFestivalLayer::onChouQu);
    TMMessageManager::shared()->registerObserver(kt::msg::kActivityClosed, this,
                                                 &KTRecruitingFestivalLayer::activityFinished);
}

void KTRecruitingFestivalLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kFestivalDrawn, this, &KTRecruitingFestivalLayer::onChouQu);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kActivityClosed, this,
                                                   &KTRecruitingFestivalLayer::activityFinished);
    KTLayer::onExit();
}

void KTRecruitingFestivalLayer::setDrawButton(const char* frame) {
    // The frame name is compared by its text, and an unchanged frame keeps the present button and
    // dot. That lets _updateStatus call this on each refresh without rebuilding anything.
    if (drawFrame_ == frame && drawButton_) return;
    TMButton* button = TMButton::buttonWithSpriteFrameName(
        frame, getTouchPriority(), this, engine::selector(&KTRecruitingFestivalLayer::onZuanShiChouQu), 0.9f);
    button->setName("draw");
    // The dot is a child of the button, so a new button needs a new dot. redDot_ is a plain
    // pointer and must move on together with the button that owns it.
    redDot_ = UIFactory::createDotNumber(0);
    const engine::Size s = button->getContentSize();
    // Near the button's upper right corner: on a button of 100 by 40 the dot sits at 90, 36.
    redDot_->setPosition(0.9f * s.width, 0.9f * s.height);
    button->addChild(redDot_, 2);
    // The new button takes the place of the current one, of the scene's placeholder on the first
    // call, or goes onto the layer when there is neither. drawButton_ still names the old button
    // here and is overwritten only afterwards.
    if (drawButton_) {
        TMReplaceControlWithSamePosition(button, drawButton_);
    } else if (zuanshiBtnImg_) {
        TMReplaceControlWithSamePosition(button, zuanshiBtnImg_);
    } else {
        addChild(button, 4);
    }
    drawButton_ = button;
    drawFrame_ = frame;
}

// ---- the tick and the status ---------------------------------------------------------------

void KTRecruitingFestivalLayer::_onTimer(float) {
    const int r = activity()->getRemainSecondsForFree();
    if (timerLbl_) timerLbl_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(r)));
    // While seconds remain the free button is grey and deaf to touches; at exactly 0 it opens.
    // onFreeChouQu applies the same limit.
    const bool waiting = r > 0;
    freeButton_->setGrayScale(waiting, true);
    freeButton_->setTouchEnabled(!waiting);
    // The festival's end is a server time: what the clock leaves of it, never below 0.
    const int left = ReturnBaseData::instance()->getCountDownSeconds(endsAt_);
    if (deadline_) deadline_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(std::max(0, left))));
}

void KTRecruitingFestivalLayer::_updateStatus() {
    // The remaining score decides the button, while "my_score" is what the score label shows; the
    // two are separate values. With a price of 10, a remaining 9 keeps the paid button, 10
    // switches to the reward button with a count of 1, and 25 shows 2.
    const int m = intAt(festival(), "my_remain_score");
    const int s = intAt(config(), "rewardScore");
    if (m < s) {
        // Comes before redDot_ is touched, in both branches, because changing the frame replaces
        // the dot along with the button.
        setDrawButton(kDrawFrame);
        if (freeTimesLbl_) freeTimesLbl_->setString("");
        redDot_->setVisible(false);
    } else {
        setDrawButton(kRewardDrawFrame);
        const std::string draws = std::to_string(rewardDraws(m, s));
        if (freeTimesLbl_) freeTimesLbl_->setString(draws.c_str());
        redDot_->setString(draws);
        redDot_->setVisible(true);
    }
    if (currentScoreLbl_) currentScoreLbl_->setString(std::to_string(intAt(festival(), "my_score")));
}

void KTRecruitingFestivalLayer::onChouQu(engine::Object*) {
    // The message's object is not used. All three steps read the shared festival state, so it must
    // already hold the draw's result when the message is sent.
    readFestivalEnd();
    _drawLeaderBoard();
    _updateStatus();
}

// ---- draws -----------------------------------------------------------------------------------

void KTRecruitingFestivalLayer::onFreeChouQu(engine::Object*) {
    // Checks the wait again at the tap itself, since the button's state is refreshed only once a
    // second.
    if (activity()->getRemainSecondsForFree() > 0) return;
    KTStatic::onEvent("忍之屋免费抽取", {});
    KTServerProtocol::sendProtocol_recruitingFestivalChouQu(kFreeDraw);
}

void KTRecruitingFestivalLayer::onZuanShiChouQu(engine::Object*) {
    // Decides from the state at the moment of the tap, not from the frame shown. The comparison
    // has to stay the same as in _updateStatus, or the button would promise one kind of draw and
    // request another.
    const int m = intAt(festival(), "my_remain_score");
    const int s = intAt(config(), "rewardScore");
    if (m < s) {
        // A false result ends the tap before the event is recorded or a request goes out.
        if (!NotEnoughLayer::openNotEnougnNotice(3, intAt(config(), "goldValue"))) return;
        KTStatic::onEvent("忍之屋钻石抽取", {});
        KTServerProtocol::sendProtocol_recruitingFestivalChouQu(kPaidDraw);
        return;
    }
    KTStatic::onEvent("忍之屋奖励抽取", {});
    KTServerProtocol::sendProtocol_recruitingFestivalChouQu(kRewardDraw);
}

// ---- leaderboard --------------------------------------------------------------------------------

void KTRecruitingFestivalLayer::_drawLeaderBoard() {
    // The board is rebuilt whole rather than patched. The old one is taken off its parent first,
    // otherwise a new board would lie on top of it after each draw.
    if (board_ && board_->getParent()) board_->removeFromParentAndCleanup(true);
    board_ = MyScrollView::create(engine::Size(188, 70), nullptr);
    board_->setName("leaderBoard");
    board_->setContentOffset({0, 0}, false);
    board_->setPosition(50, 30);
    board_->scrollAxis = MyScrollView::kAxisVertical;
    board_->layoutSign = 1;
    board_->setSwallowsTouches(false);
    board_->dragOutside = true;
    board_->noSnap = true;
    board_->itemExtent = 20;
    board_->setTouchPriority(0);
    board_->delegate = this;
    const Json::Value& rank = kt::json::member(festival(), "rank");
    // A missing or malformed ranking gives a board with no rows.
    const int n = rank.isArray() ? static_cast<int>(rank.size()) : 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = _makePaiMingCell(i, rank[i]);
        // Rows hang from the top of the 70 high view in steps of 20: 50, 30, 10, then -10 for the
        // fourth, which is reached by scrolling. The step has to equal itemExtent above.
        cell->setPosition(0, 70 - 20 * static_cast<float>(i + 1));
        board_->addChild(cell, 0, i);
    }
    board_->itemTotal = n;
    if (paimingBg_) {
        paimingBg_->addChild(board_);
    } else {
        addChild(board_, 4);
    }
}

engine::Node* KTRecruitingFestivalLayer::_makePaiMingCell(int index, const Json::Value& entry) {
    auto* cell = engine::Node::create();
    // Places one text on the row's baseline. An anchor of 0 makes x the left edge, while 1 makes
    // it the right edge, so scores of different lengths line up at 188, the width of the board.
    auto add = [cell](const std::string& text, float anchorX, float x) {
        auto* l = engine::LabelTTF::create(text, kFont, 12);
        l->setColor(kText);
        l->setAnchorPoint({anchorX, 0});
        l->setPosition(x, 0);
        cell->addChild(l);
    };
    add(TMFormat("%d", index + 1), 0, 0);
    // Another player's name is shown as it is, never read as a format.
    add(kt::json::stringAt(entry, "user_name"), 0, 28.2f);
    add(TMFormat("%d", intAt(entry, "user_score")), 1, 188);
    return cell;
}

// ---- closing and the rest ---------------------------------------------------------------------

void KTRecruitingFestivalLayer::activityFinished(engine::Object* sender) {
    // A null sender or one that is not a node fails the cast, and the tag filters out the closing
    // of other activities.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || node->getTag() != ReturnActivityData::kRecruitingFestival) return;
    // Holds the window through the calls below, because onClose may drop the last other reference
    // to it. The alert gets no listener, so it does not depend on the window once that is gone.
    const engine::RefPtr<KTRecruitingFestivalLayer> self(this);
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50651).c_str(), nullptr, "sure", nullptr);
    onClose();
}

void KTRecruitingFestivalLayer::onBestRewardDetail(engine::Object*) {
    ScreenThings* detail = ScreenThings::create();
    // The same id the card in the window was built from; here the card type is looked up from it
    // instead of being taken from bestRewardKind.
    const int id = activity()->bestRewardId;
    detail->initScreenThingsForHandbook(KTStatic::shared()->getCardType(id), id);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void KTRecruitingFestivalLayer::onDetailBtn(engine::Object*) {
    if (KTRecruitingFestivalDetailPopup* rules = KTRecruitingFestivalDetailPopup::create())
        ScreenUI::instance()->addGameLayerChild(rules);
}

// ---- the rules popup ---------------------------------------------------------------------------

KTRecruitingFestivalDetailPopup* KTRecruitingFestivalDetailPopup::create() {
    auto* p = new KTRecruitingFestivalDetailPopup();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool KTRecruitingFestivalDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    auto* frame = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    frame->setName("bg_yellow.png");
    frame->setPosition(win.width / 2, win.height / 2);
    addChild(frame);
    const engine::Size p = frame->getContentSize();
    auto* heading = engine::Sprite::create("rzwhd_huodongshuoming2.png");
    heading->setPosition(p.width / 2, p.height * 0.95f);
    frame->addChild(heading);
    // Height used so far, counting the 10 gap after each rule. Labels are anchored at their lower
    // left corner, so a label's own height is added before it is placed: heights of 30 and 45 put
    // the first at 80 below the frame's top and the second at 135.
    float sum = 0;
    for (int id : {50332, 50333, 50334, 50335}) {
        // The width is fixed at 0.7 of the frame and the height left at 0, so a long rule wraps
        // and grows downwards. That is why the spacing uses the measured height and not a
        // constant.
        auto* l = engine::LabelTTF::create(KTStatic::shared()->getTipByID(id), kFont, 12,
                                           engine::Size(0.7f * p.width, 0), engine::TextHAlignment::Left);
        l->setName("rule");
        l->setAnchorPoint({0, 0});
        l->setColor(kText);
        sum += l->getContentSize().height + 10;
        l->setPosition(60, p.height - 40 - sum);
        frame->addChild(l);
    }
    return true;
}
