/*
 * Shows the qualifier's players as a scrolling list between a header with the player's figures and
 * a footer with the refresh button. The rows are built from the model's participants and rebuilt
 * whole by updateCells, which also starts the refresh button's rest when told that the list was
 * refreshed. A row's button calls back into the list, which passes the request to the controller.
 * One timer runs down the phase and has the controller release the list at its end; a second one
 * runs the refresh rest. However the view is removed, the controller's reference is dropped with
 * it.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsQuarterfinalView.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using namespace kt::contest;

namespace {

constexpr int kTipTitleWaiting = 51331;
constexpr int kTipTitle = 51332;
constexpr int kTipRankNote = 51333;
constexpr int kTipRank = 51334;
// Ranks up to this one carry the badge: 32 does, 33 does not. It equals the entrants of bracket
// round 0 in the model.
constexpr int kBracketPlaces = 32;
constexpr float kRowGap = 4;

engine::Size win() { return GameLayer::instance()->winSize; }

}  // namespace

// ---- a row --------------------------------------------------------------------------------

bool KTCsQuarterfinalCellView::init(const Participants& p, const engine::Rect& listRect, bool entrant) {
    playerId = p.playerId;
    rank = p.rank;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("setSquadBar.png");
    bar->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bar);
    setContentSize(bar->getContentSize());
    engine::LabelTTF* name = engine::LabelTTF::create(p.playerName, kFont, 14);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(15, 75);
    addChild(name);
    engine::LabelTTF* rankText = engine::LabelTTF::create(TMFormat("Rank：%i", p.rank), kFont, 14);
    rankText->setName("rank");
    rankText->setAnchorPoint(engine::Vec2(0, 0.5f));
    rankText->setPosition(name->getPositionX() + 110, 75);
    addChild(rankText);
    engine::LabelTTF* server = engine::LabelTTF::create(p.serverName, kFont, 14);
    server->setName("server");
    server->setAnchorPoint(engine::Vec2(0, 0.5f));
    server->setPosition(rankText->getPositionX() + 70, 75);
    addChild(server);
    float x = 50;
    for (int id : p.heroes) {
        // An empty slot is passed over without moving x, so the faces close up: with heroes 12, 0
        // and 7 the third stands right beside the first.
        if (id <= 0) continue;
        PageOfCard* face = PageOfCard::create(2, 2, Json::Value(), false, id, false, 0, -2, true, false, -1, 0);
        if (!face) continue;
        face->setScale(0.9f);
        face->setPosition(x, 40);
        addChild(face);
        faces.push_back(face);
        // The content size does not include the scale, so the step applies the same 0.9: faces 60
        // wide stand at 50, 104 and 158. Change both factors together.
        x += face->getContentSize().width * 0.9f;
    }
    // Somebody in the contest gets a button to challenge, anybody else one to visit. Picture,
    // handler and name all follow this one flag.
    const char* picture = entrant ? "publicChallengeButt.png" : "MW_btn_baifang.png";
    engine::SelCallFuncO handler = entrant ? engine::selector(&KTCsQuarterfinalCellView::onChallengeButtDown)
                                           : engine::selector(&KTCsQuarterfinalCellView::onVisitButtDown);
    actionButton = TMButton::buttonWithSpriteFrameName(picture, 0, this, handler, 0.9f);
    actionButton->setName(entrant ? "challenge" : "visit");
    actionButton->setPosition(240, 40);
    // Ties the button's touches to the list's area, since a row can be scrolled out under the
    // header or footer.
    actionButton->setConditionalTouchRect(listRect);
    addChild(actionButton);
    if (rank <= kBracketPlaces) {
        badge = engine::Sprite::createWithSpriteFrameName("kfz_jue.png");
        badge->setName("badge");
        badge->setPosition(30, 30);
        addChild(badge);
    }
    return true;
}

// The row only forwards. listView is set by updateCells as soon as the row is made, so it is there
// before a button can be pressed.
void KTCsQuarterfinalCellView::onChallengeButtDown(engine::Object*) { listView->challengePlayer(playerId, rank); }
void KTCsQuarterfinalCellView::onVisitButtDown(engine::Object*) { listView->visitPlayer(playerId); }

// ---- the list -----------------------------------------------------------------------------

bool KTCsQuarterfinalView::init(KTCsController* controller, KTCsModel* model) {
    if (!TMLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // The sheets come first, because the sprites here and in the rows ask for their frames by
    // name.
    use("TP/CROSS.plist");
    use("TP/VIP.plist");
    controller_ = controller;
    model_ = model;
    const engine::Size w = win();
    // The background lies at -2, the list at -1 and the rest at 0, so rows scrolled too far pass
    // beneath the header and footer but stay above the background.
    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), w.width, w.height), -2);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("publicUpUI_2.png");
    top->setPosition(w.width / 2, w.height - top->getContentSize().height / 2);
    addChild(top);
    ReturnBaseData* rec = ReturnBaseData::instance();
    const float figuresY = top->getPositionY();
    // Places an icon with its value to the right and returns the value's label. Only the stamina
    // label is kept, as updateCells writes it again; attack and defense stay as they were on
    // opening.
    auto figure = [&](const char* icon, int value, float x) {
        engine::Sprite* i = engine::Sprite::createWithSpriteFrameName(icon);
        i->setPosition(x, figuresY);
        addChild(i);
        engine::LabelTTF* l = engine::LabelTTF::create(std::to_string(value), kFont, 12);
        l->setAnchorPoint(engine::Vec2(0, 0.5f));
        l->setPosition(x + i->getContentSize().width / 2 + 2, figuresY);
        addChild(l);
        return l;
    };
    figure("gongjiliIcon.png", rec->getTotalAttack(), w.width * 0.08f);
    figure("fangyuliIcon.png", rec->getTotalDefense(), w.width * 0.33f);
    staminaLabel = figure("tilizhiIcon.png", rec->getStamina(), w.width * 0.58f);
    staminaLabel->setName("stamina");
    TMButton* back = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                    engine::selector(&KTCsQuarterfinalView::onClose), 0.9f);
    back->setName("back");
    back->setPosition(w.width - back->getContentSize().width, w.height - back->getContentSize().height);
    addChild(back);
    const float titleY = top->getPositionY() - top->getContentSize().height / 2 - 25;
    engine::LabelTTF* title = engine::LabelTTF::create(
        tip(model->state == KTCsModel::kStateWaitQualifier ? kTipTitleWaiting : kTipTitle), kFont, 12);
    title->setName("title");
    title->setColor(engine::Color3B(255, 127, 0));
    // Title and clock meet at the middle: the title ends at 10 right of it and the clock starts at
    // 12, so a longer title grows to the left and never runs into the clock.
    title->setAnchorPoint(engine::Vec2(1, 0.5f));
    title->setScale(0.9f);
    title->setPosition(w.width / 2 + 10, titleY);
    addChild(title);
    engine::LabelTTF* clock = engine::LabelTTF::create("00:00", kFont, 12);
    clock->setName("countDown");
    clock->setAnchorPoint(engine::Vec2(0, 0.5f));
    clock->setPosition(w.width / 2 + 12, titleY);
    addChild(clock);
    countDownLabel = clock;
    engine::Sprite* starBar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    starBar->setPosition(w.width / 2, 100);
    addChild(starBar);
    engine::LabelTTF* name = engine::LabelTTF::create(rec->getPlayerName(), kFont, 16.8f);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(w.width * 0.05f, starBar->getPositionY());
    addChild(name);
    refreshButton =
        TMButton::buttonWithSpriteFrameName("publicUpdateButt.png", getTouchPriority(), this,
                                            engine::selector(&KTCsQuarterfinalView::onRefreshButtDown), 0.9f);
    refreshButton->setName("refresh");
    refreshButton->setPosition(w.width - refreshButton->getContentSize().width, starBar->getPositionY() - 35);
    addChild(refreshButton);
    // Somebody who only watches has no rank line, which is why updateCells tests rankLabel before
    // writing to it.
    if (model->isParticipant) {
        rankLabel = engine::LabelTTF::create(tipWith(kTipRank, {model->rank}), kFont, 12);
        rankLabel->setName("rank");
        rankLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        rankLabel->setPosition(25, starBar->getPositionY() - 25);
        addChild(rankLabel);
        engine::LabelTTF* note = engine::LabelTTF::create(tip(kTipRankNote), kFont, 12);
        note->setAnchorPoint(engine::Vec2(0, 0.5f));
        note->setPosition(25, rankLabel->getPositionY() - 20);
        addChild(note);
    }
    const float bottom = starBar->getPositionY() + starBar->getContentSize().height / 2;
    const float topEdge = top->getPositionY() - top->getContentSize().height / 2;
    // The list fills what header and footer leave free. With the header's lower edge at 450 and
    // the star bar's upper edge at 130 it is 320 high, and never less than 0 on a low screen.
    scrollView = MyScrollView::create(engine::Size(w.width, std::max(0.f, topEdge - bottom)), nullptr);
    scrollView->setName("list");
    scrollView->setPosition(10, bottom);
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->noSnap = true;
    scrollView->dragOutside = true;
    scrollView->setIsSwallowTouch(false);
    // All rows together count as one item to scroll; the 100 stands only until updateCells puts in
    // their real height.
    scrollView->itemTotal = 1;
    scrollView->itemExtent = 100;
    addChild(scrollView, -1);
    schedule(engine::selector(&KTCsQuarterfinalView::updateCountDown), 1.0f);
    // Called at once because the timer first fires a second later, and the clock would show its
    // 00:00 until then.
    updateCountDown();
    // Opening the list is no refresh, so the refresh button starts out ready.
    updateCells(false);
    return true;
}

// An empty list shows a picture and returns early: the refresh rest is not started, and rank,
// stamina and scroll height keep what they had.
void KTCsQuarterfinalView::updateCells(bool refreshed) {
    scrollView->removeAllChildrenWithCleanup(true);
    // These point at the children just removed, so they must be dropped along with them.
    cells.clear();
    emptyPicture = nullptr;
    const float viewTop = scrollView->getContentSize().height;
    const std::vector<Participants>& rows = model_->getParticipants();
    if (rows.empty()) {
        use("TP/KeltoFightImg.plist");
        emptyPicture = engine::Sprite::createWithSpriteFrameName("fight_num1.png");
        emptyPicture->setName("empty");
        emptyPicture->setAnchorPoint(engine::Vec2(0, 1));
        emptyPicture->setPosition(20, viewTop - kRowGap);
        scrollView->addChild(emptyPicture);
        return;
    }
    const engine::Rect rect = scrollView->getRect();
    // Rows are stacked downward from the top edge. In a view 320 high, rows of 96 with the gap of
    // 4 land at 220 and 120, and the extent becomes 320 - 120 = 200.
    float y = viewTop;
    for (const Participants& p : rows) {
        auto* cell = new KTCsQuarterfinalCellView();
        // Gives up the creating reference, so once added the row lives by the scroll view's and
        // goes when the list is rebuilt.
        cell->autorelease();
        cell->listView = this;
        cell->init(p, rect, model_->isParticipant);
        y -= kRowGap + cell->getContentSize().height;
        cell->setPosition(0, y);
        scrollView->addChild(cell);
        cells.push_back(cell);
    }
    scrollView->itemExtent = viewTop - y;
    if (refreshed) {
        refreshButton->setTouchEnabled(false);
        refreshButton->setGrayScale(true, true);
        // The rest is kept as an end in server time and not as a counter, so a late or skipped
        // tick does not lengthen it.
        refreshCoolDownEnd = ReturnBaseData::instance()->getCurrentServerTime() + kRefreshRestSeconds;
        // A label still there from an earlier rest is used again, so two never lie on top of each
        // other.
        if (!coolDownLabel) {
            coolDownLabel = engine::LabelTTF::create("", kFont, 12);
            coolDownLabel->setName("coolDown");
            coolDownLabel->setPosition(refreshButton->getPositionX(), refreshButton->getPositionY() - 20);
            addChild(coolDownLabel);
        }
        schedule(engine::selector(&KTCsQuarterfinalView::updateButtonCountDown), 1.0f);
        updateButtonCountDown();
    }
    if (rankLabel) rankLabel->setString(tipWith(kTipRank, {model_->rank}));
    staminaLabel->setString(std::to_string(ReturnBaseData::instance()->getStamina()));
}

// Zero still counts as running and shows on the label; the button comes back at the first tick
// below it. The label pointer is cleared on removal, which is how the next refresh knows to make a
// new one.
void KTCsQuarterfinalView::updateButtonCountDown(float) {
    const int seconds = ReturnBaseData::instance()->getCountDownSeconds(refreshCoolDownEnd);
    if (seconds < 0) {
        if (coolDownLabel) coolDownLabel->removeFromParentAndCleanup(true);
        coolDownLabel = nullptr;
        unschedule(engine::selector(&KTCsQuarterfinalView::updateButtonCountDown));
        refreshButton->setTouchEnabled(true);
        refreshButton->setGrayScale(false, true);
        return;
    }
    if (coolDownLabel) coolDownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)));
}

void KTCsQuarterfinalView::updateCountDown(float) {
    const int seconds = ReturnBaseData::instance()->getCountDownSeconds(model_->countDownEnd);
    auto* clock = static_cast<engine::LabelTTF*>(countDownLabel);
    // A negative count is shown as zero, since the cast to unsigned would turn -1 into 4294967295
    // seconds.
    clock->setString(TMStringFromSecondsClockStyle(seconds < 0 ? 0u : static_cast<unsigned>(seconds)));
    if (seconds >= 0) return;
    unschedule(engine::selector(&KTCsQuarterfinalView::updateCountDown));
    // Safe while init runs: the controller holds this list only once init returned.
    if (controller_->getQuarterfinalView() == this) controller_->releaseQuarterfinalsView();
}

// The two lists differ at their end: the one for a participant closes with the player's own
// standing, which challengeList takes off, while visitList keeps every row.
void KTCsQuarterfinalView::onRefreshButtDown(engine::Object*) {
    if (model_->isParticipant) controller_->sendRequestChallengeList();
    else controller_->sendRequestVisitList();
}

// When the notice call answers false, the press ends here and nothing is sent.
void KTCsQuarterfinalView::challengePlayer(const std::string& playerId, int rank) {
    if (!NotEnoughLayer::openNotEnougnNotice(1, 1)) return;
    controller_->sendRequestChallenge(playerId, rank);
}

void KTCsQuarterfinalView::visitPlayer(const std::string& playerId) { controller_->sendRequestVisit(playerId, 0); }

// Only asks the screen to take the view off; the controller's reference is dropped by the view's
// own removal below.
void KTCsQuarterfinalView::onClose(engine::Object*) {
    TMSound::shared()->playEffect(kCloseSound);
    ScreenUI::instance()->removeScreenUIChild(this);
}

// Parent and controller may hold the last references and both let go in here, so the local one
// keeps the members readable until the end. If the controller's release began the removal, it has
// already forgotten the view, the comparison fails and nothing runs twice. Otherwise the release
// finds a view without a parent, drops the reference and empties the game layer.
void KTCsQuarterfinalView::removeFromParentAndCleanup(bool cleanup) {
    engine::RefPtr<KTCsQuarterfinalView> keep(this);
    TMLayer::removeFromParentAndCleanup(cleanup);
    if (controller_ && controller_->getQuarterfinalView() == this) controller_->releaseQuarterfinalsView();
}
