/*
 * Turns the contest model's rounds into columns of entry buttons and moves them as one node under
 * the player's finger. A bracket-read message leads to updateUI, which picks the page, builds a
 * new set of columns, measures the scroll limit, slides to the player's own entry and starts the
 * countdown, in that order. Dragging and animated moves share contentX, currentPage and the
 * isMoving lock, which refreshView releases. A tap on an entry stores it and its opponent in the
 * model before the controller is asked for the player view. When the countdown runs out the
 * bracket is requested again, or the request is held until the player view closes.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::contest;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr int kTipFighting = 50467;
// Rounds count from 0. The final has its own layout: its column is shifted right by half a page
// and its two entries stand far apart.
constexpr int kFinalRound = 4;
constexpr int kChampionRound = 5;
constexpr const char* kUndecided = "未决出";

engine::Size win() { return GameLayer::instance()->winSize; }

// Indexed by round for rounds 0 to 4. The champion round is 5 and has no title image, so initCell
// must branch before reading this table.
const char* const kRoundTitles[] = {"kfz_32qiang.png", "kfz_16qiang.png", "kfz_8qiang.png", "kfz_4qiang.png",
                                    "kfz_juezgab.png"};

// "[server]name" as a C format writes it (each text up to a zero byte), without the
// format machinery: a column names every entry on each rebuild.
std::string shownName(const Json::Value& e) {
    const std::string server = stringAt(e, "sever_name");
    const std::string name = stringAt(e, "player_name");
    std::string out;
    // The two extra bytes are for the brackets.
    out.reserve(server.size() + name.size() + 2);
    out += '[';
    out += server.c_str();
    out += ']';
    out += name.c_str();
    return out;
}

}  // namespace

// ---- one column ----------------------------------------------------------------------------

bool KtCsArenaLayerCell::initCell(const Json::Value& list, KTCsController* controller, KTCsModel* model, int r, float x,
                                  float titleY, float spacing, float page, const engine::Rect& rect) {
    controller_ = controller;
    model_ = model;
    // The pointer and the stamp must be set before the first entryCount() below, because source()
    // treats the column as empty until both match the model.
    source_ = &list;
    stamp_ = model->arenaStamp;
    round = r;
    // This is the number of slots the round has, not the number of entries received. MakeLeftView
    // draws a button for each slot, so a round that is not drawn yet still shows its full ladder
    // of placeholders.
    count = KTCsModel::entriesOfRound(r);
    const bool filled = entryCount() > 0;
    wins.assign(static_cast<size_t>(std::max(entryCount(), 0)), -1);
    // A round below the champion opens once the state has passed 2 * (r + 1): round 0 from state
    // 3, round 4 from state 11. The champion needs the final state itself. Either way an empty
    // list keeps the column closed, and its names stay hidden behind the undecided text.
    clickable =
        r < kChampionRound ? model->state > 2 * (r + 1) && filled : model->state == KTCsModel::kStateOver && filled;
    columnX = x;
    runningY = titleY;
    rowSpacing = spacing;
    pageWidth = page;
    touchRect_ = rect;
    if (r < kChampionRound) {
        engine::Sprite* t = engine::Sprite::createWithSpriteFrameName(kRoundTitles[r]);
        t->setPosition(x + (r == kFinalRound ? page / 2 : 0), titleY);
        addChild(t);
        title = t;
        // Must run before MakeLeftView, which reads wins to decide which buttons are grey. It also
        // needs wins at its full size, as it writes by index.
        updatePlayerWinState(r);
        runningY -= rowSpacing;
        MakeLeftView();
        return true;
    }
    // The champion column ends here without buttons or an entries node. refreshView and
    // getPosYNeedMove therefore have to cope with an empty buttons list.
    runningY -= rowSpacing;
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("kfz_gunjun.png");
    plate->setName("championPlate");
    plate->setPosition(x - page / 2, win().height * 0.35f);
    addChild(plate);
    title = plate;
    const Json::Value& champion = kt::json::element(source(), 0);
    engine::LabelTTF* name = clickable ? engine::LabelTTF::create(shownName(champion), kFont, 10)
                                       : engine::LabelTTF::create(kUndecided, kFont, 12);
    name->setName("champion");
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);
    return true;
}

// Marks each entry of round r as won or lost by checking whether its id turns up again in round r
// + 1. With ids 7, 8, 9, 10 here and 7, 9 in the next round, wins becomes 1, 0, 1, 0.
void KtCsArenaLayerCell::updatePlayerWinState(int r) {
    const Json::Value& next = model_->round(r + 1);
    // Until the next round has entries and the state has reached the waiting state of its first
    // entry, nothing is decided. Returning here leaves wins at -1, which is drawn in normal
    // colours rather than as a loss.
    if (kt::json::size(next) == 0 || model_->state < intAt(kt::json::element(next, 0), "player_teamWait")) return;
    // Every 112 rebuilds all columns: the winners' ids are looked up, not searched for.
    std::unordered_set<std::string> winners;
    for (const Json::Value& n : next) winners.insert(stringAt(n, "player_id"));
    const Json::Value& list = source();
    for (int i = 0; i < entryCount(); ++i)
        wins[static_cast<size_t>(i)] = winners.count(stringAt(kt::json::element(list, i), "player_id")) ? 1 : 0;
}

const Json::Value& KtCsArenaLayerCell::source() const {
    // The stamp is compared before the pointer is followed, since the list may be gone once the
    // model has taken a new bracket. Keep that order. A stale column falls back to the shared null
    // value and so behaves as if it had no entries.
    return source_ && stamp_ == model_->arenaStamp && source_->isArray() ? *source_ : kt::json::null();
}

int KtCsArenaLayerCell::entryCount() const { return kt::json::size(source()); }

Json::Value KtCsArenaLayerCell::entryAt(int i) const {
    const Json::Value& e = kt::json::element(source(), i);
    if (!e.isObject()) return Json::Value();
    // The result is a copy, so the win mark is added without changing the model's own entry, and
    // it stays usable after the bracket is replaced.
    Json::Value copy = e;
    copy["player_win"] = wins[static_cast<size_t>(i)];
    return copy;
}

void KtCsArenaLayerCell::MakeLeftView() {
    // Building again replaces the whole node, so the old buttons go with it. The raw pointers in
    // buttons are cleared right after and filled anew below.
    if (entriesNode) entriesNode->removeFromParentAndCleanup(true);
    entriesNode = engine::Node::create();
    addChild(entriesNode);
    buttons.clear();
    const Json::Value& list = source();
    const bool filled = entryCount() > 0;
    const float frameH = engine::Sprite::sizeOfFrame("kfz_leitaikuang.png").height;
    const float x = columnX + (round == kFinalRound ? pageWidth / 2 : 0);
    float y = runningY;
    for (int i = 0; i < count; ++i) {
        TMButton* b = TMButton::buttonWithSpriteFrameName("kfz_leitaikuang.png", 0, this,
                                                          engine::selector(&KtCsArenaLayerCell::onItemClicked), 0.9f);
        b->setTag(i);
        // The button lets the touch through, so a drag that starts on an entry can still reach the
        // layer and move the bracket. The conditional rectangle limits the buttons to the same
        // area in which the layer accepts drags.
        b->setIsSwallowTouch(false);
        b->setConditionalTouchRect(touchRect_);
        const engine::Size size = b->getContentSize();
        const Json::Value& e = kt::json::element(list, i);
        // An open column can still have slots without an entry, so both conditions are needed
        // before a name is read.
        if (clickable && e.isObject()) {
            engine::LabelTTF* name = engine::LabelTTF::create(shownName(e), kFont, 10);
            name->setName("name");
            name->setPosition(size.width / 2, size.height / 2);
            b->addChild(name);
            engine::Sprite* side = engine::Sprite::createWithSpriteFrameName(
                intAt(e, "player_state") != 0 ? "kfz_gong.png" : "kfz_fang.png");
            side->setName("side");
            side->setPosition(0, size.height / 2);
            b->addChild(side);
            engine::Sprite* bet = engine::Sprite::createWithSpriteFrameName("kfz_jingcai.png");
            bet->setPosition(size.width, size.height / 2);
            b->addChild(bet);
        } else {
            engine::LabelTTF* none = engine::LabelTTF::create(kUndecided, kFont, 12);
            none->setName("name");
            none->setPosition(size.width / 2, size.height / 2);
            b->addChild(none);
        }
        // Grey means a known loss: the test is for exactly 0, so -1 for undecided and 1 for a win
        // keep their colours. The isObject test also keeps the index inside wins, which is as long
        // as the list and can be shorter than count.
        if (filled && e.isObject() && wins[static_cast<size_t>(i)] == 0) b->setGrayScale(true, true);
        if (i > 0) {
            // Entries stand in pairs, 0 with 1, 2 with 3 and so on. An odd entry follows its
            // partner by 1.3 frame heights, an even one starts a new pair one rowSpacing lower.
            // With runningY 500, a frame height of 40 and a spacing of 60, the rows are at 500,
            // 448, 388 and 336. In the final, entry 1 goes to a fixed 3 frame heights above the
            // origin instead.
            if (i % 2 == 1) y = round == kFinalRound ? 3 * frameH : y - 1.3f * frameH;
            else y -= rowSpacing;
        }
        b->setPosition(x - size.width / 2, y - size.height / 2);
        entriesNode->addChild(b);
        buttons.push_back(b);
    }
}

// Also has a side effect: each call adds a new flashing mark to the button, so it is meant to be
// called once per built column. The champion column and an index without a button give 0 and no
// mark.
float KtCsArenaLayerCell::getPosYNeedMove(int k) {
    if (round == kChampionRound || k < 0 || k >= static_cast<int>(buttons.size())) return 0;
    TMButton* b = buttons[static_cast<size_t>(k)];
    BoFlash* mark = BoFlash::create("kfz_leitai");
    mark->setName("ownMark");
    mark->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
    b->addChild(mark, 10);
    mark->playTo("play");
    marker = mark;
    // The middle of the window is converted into the node's own space, so the result depends on
    // where the content stands. autoSetPositon calls this while the new content is still at y 0,
    // which makes the result usable as an absolute position. With the middle at 240, an entry at
    // 100 gives 140, and one at 300 gives -60 and so 0.
    const float middle = entriesNode->convertToNodeSpace(engine::Vec2(0, win().height / 2)).y;
    const float need = middle - (b->getPositionY() + b->getContentSize().height / 2);
    // Content moved up by `need` brings an entry below the middle to it.
    return need > 0 ? need : 0;
}

void KtCsArenaLayerCell::onItemClicked(engine::Object* sender) {
    if (!clickable) return;
    const int a = static_cast<engine::Node*>(sender)->getTag();
    // A bracket replaced since this column was built (a new season) selects nothing.
    Json::Value e = entryAt(a);
    if (!e.isObject()) return;
    model_->selectedPlayer = std::move(e);
    // The partner of an even index is the next entry and that of an odd index the one before: 4
    // pairs with 5, and 5 with 4. If there is no such entry, an empty object is stored, so no
    // opponent from an earlier tap is left in the model.
    Json::Value other = entryAt(a % 2 == 0 ? a + 1 : a - 1);
    model_->selectedOpponent = other.isObject() ? std::move(other) : Json::Value(Json::objectValue);
    controller_->sendRequestViewPlayer();
}

// ---- the bracket ---------------------------------------------------------------------------

bool KtCsArenaLayer::init() {
    // The steps depend on each other: the header is placed first, its height sets touchRect and
    // the back button, and measure gives the page width. updateUI reads all of these and both
    // labels, so it has to come after them.
    if (!KTLayer::init()) return false;
    use("TP/CROSS.plist");
    use("TP/VIP.plist");
    const engine::Size w = win();
    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    headerBase = engine::Sprite::create("kfz_leitaidi.png");
    // Without a notice bar the header hangs from the top edge of the window, otherwise from the
    // lower edge of the bar.
    const float noticeBottom = f.noticeH > 0 ? f.notice.y - f.noticeH / 2 : w.height;
    headerBase->setPosition(w.width / 2, noticeBottom - headerBase->getContentSize().height / 2);
    addChild(headerBase, 4);
    titleLabel = engine::LabelTTF::create("吾乃苍冥争霸战", kFont, 16);
    titleLabel->setName("title");
    titleLabel->setPosition(headerBase->getContentSize().width / 2, headerBase->getContentSize().height * 0.8f);
    headerBase->addChild(titleLabel);
    engine::Sprite* clockIcon = engine::Sprite::createWithSpriteFrameName("kfz_daojishi.png");
    clockIcon->setAnchorPoint(engine::Vec2(1, 0.5f));
    clockIcon->setPosition(headerBase->getContentSize().width * 0.65f, headerBase->getContentSize().height * 0.4f);
    headerBase->addChild(clockIcon);
    countDownLabel = engine::LabelTTF::create("", kFont, 14);
    countDownLabel->setName("countDown");
    countDownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countDownLabel->setPosition(clockIcon->getPositionX() + 2, clockIcon->getPositionY());
    headerBase->addChild(countDownLabel);
    // This sprite is not added to any node. It is held by its RefPtr as a ruler whose size sets
    // the column spacing, the title height and the scroll margin.
    measure = engine::Sprite::createWithSpriteFrameName("kfz_hongbiao.png");
    const float headerMid = headerBase->getPositionY();
    // Reaches from the bottom up to the middle of the header. A drag that begins above it does not
    // move the bracket, and entry buttons get it as their touch limit.
    touchRect = engine::Rect(0, 0, bg->getContentSize().width, headerMid);
    pageWidth = 1.3f * measure->getContentSize().width;
    contentX = 0;
    backButton = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority() - 1, this,
                                                engine::selector(&KtCsArenaLayer::onCloseBtnDown), 0.9f);
    backButton->setName("back");
    backButton->setPosition(w.width - backButton->getContentSize().width,
                            headerMid - backButton->getContentSize().height / 2);
    addChild(backButton, 5);
    currentPage = 0;
    updateUI();
    setIsSwallowTouch(true);
    return true;
}

void KtCsArenaLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kContestBracketRead, this, &KtCsArenaLayer::updateUI);
    bus->registerObserver(kt::msg::kContestPlayerViewOpened, this, &KtCsArenaLayer::inPlayerView);
    bus->registerObserver(kt::msg::kContestPlayerViewClosed, this, &KtCsArenaLayer::outPLayerView);
}

// Mirrors onEnter: each message registered there is unregistered here with the same handler, so a
// new observer has to be added in both places.
void KtCsArenaLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kContestBracketRead, this, &KtCsArenaLayer::updateUI);
    bus->unregisterObserver(kt::msg::kContestPlayerViewOpened, this, &KtCsArenaLayer::inPlayerView);
    bus->unregisterObserver(kt::msg::kContestPlayerViewClosed, this, &KtCsArenaLayer::outPLayerView);
    KTLayer::onExit();
}

void KtCsArenaLayer::updateDec() {
    static const char* const kTitles[] = {"32强", "16强", "8强", "4强", "2强"};
    const int r = KTCsModel::roundOfState(model_->state);
    if (r < 0) {
        // No running round: the page with the final is shown, and the own entry is looked up in
        // the champion column.
        startPage = 4;
        ownRound = 5;
        titleLabel->setString(TMFormat("吾乃苍冥%s争霸战", ""));
    } else {
        // The 4 column shares page 2 with the 8: no page starts on column 3.
        startPage = r == 3 ? 2 : r;
        ownRound = r;
        titleLabel->setString(TMFormat("吾乃苍冥%s争霸战", kTitles[r]));
    }
    // Set before refreshView runs, because the scroll limit is measured on the column of
    // currentPage.
    currentPage = startPage;
}

void KtCsArenaLayer::updateUI(engine::Object*) {
    updateDec();
    // The old content is removed with cleanup, so a slide still running on it ends without its
    // finishMove callback. The refreshView call below then clears isMoving in its place.
    if (content) content->removeFromParentAndCleanup(true);
    columns.clear();
    content = engine::Node::create();
    content->setName("content");
    contentX = 0;
    content->setPosition(contentX, 0);
    addChild(content, 1);
    const engine::Size m = measure->getContentSize();
    const float titleY = headerBase->getPositionY() - m.height / 2;
    for (int r = 0; r < KTCsModel::kRounds; ++r) {
        auto cell = engine::adopt(new KtCsArenaLayerCell());
        // Columns are one pageWidth apart, so moving the content by -p * pageWidth puts column p
        // where column 0 stood. With a ruler width of 180 the page width is 234 and column 2
        // stands at 100 + 468 = 568; on page 2 the content is at -468 and the column appears at
        // 100.
        cell->initCell(model_->round(r), controller_, model_, r, m.width / 1.8f + static_cast<float>(r) * pageWidth,
                       titleY, 1.3f * m.height, pageWidth, touchRect);
        cell->setTag(r);
        content->addChild(cell.get());
        columns.push_back(cell);
    }
    // Has to precede autoSetPositon for two reasons: it sets the maxScrollY that caps the scroll
    // to the own entry, and it clears isMoving, without which HorizontalMoveTo would return at
    // once.
    refreshView();
    autoSetPositon();
    setCountDownWay();
}

void KtCsArenaLayer::refreshView() {
    const KtCsArenaLayerCell* column = columns[static_cast<size_t>(std::clamp(currentPage, 0, 5))].get();
    const float mh = measure->getContentSize().height;
    const float t = column->title ? column->title->getPositionY() : 0;
    // A column without buttons counts as ending at its title, which gives s = 0 and no scrolling.
    const float last = column->buttons.empty() ? t : column->buttons.back()->getPositionY();
    const float s = t > 0 ? (t - last) / t : 0;
    float extra = 1.5f * mh;
    const float h = win().height;
    if (currentPage == 2 && h == 480) extra = 3 * mh;
    // s is the column's height as a share of the title's height above the origin. Below 1 the last
    // button is still above y 0 and nothing needs to scroll. Otherwise the limit is the depth
    // below 0 plus a margin: a title at 400 and a last button at -600 give s = 2.5 and 400 * 1.5 =
    // 600 plus extra.
    maxScrollY = s < 1 ? 0 : t * (s - 1) + extra;
    // The one place here where the move lock is released. Animated moves that set it must
    // therefore end in finishMove.
    isMoving = false;
}

void KtCsArenaLayer::autoSetPositon() {
    const std::string own = ownPlayerId();
    const Json::Value& list = model_->round(ownRound);
    for (int k = 0; k < kt::json::size(list); ++k) {
        if (stringAt(kt::json::element(list, k), "player_id") != own) continue;
        // The scroll limit belongs to the column at startPage while the entry may sit in another
        // one: for round 3 the page is 2. The smaller value wins, so the content does not come to
        // rest above its limit.
        ownEntryScrollY = std::min(maxScrollY, columns[static_cast<size_t>(ownRound)]->getPosYNeedMove(k));
        HorizontalMoveTo(startPage, true);
        return;
    }
    HorizontalMoveTo(startPage, false);
}

void KtCsArenaLayer::HorizontalMoveTo(int page, bool withScroll) {
    // Calls during a running move are dropped, not queued. ccTouchMoved relies on this, as it may
    // ask for the same edge page on several touch events in a row.
    if (isMoving) return;
    isMoving = true;
    page = std::clamp(page, 0, 4);
    currentPage = page;
    // contentX takes its final value at once, while the node needs 0.2 seconds to get there.
    contentX = -static_cast<float>(page) * pageWidth;
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::MoveTo::create(0.2f, engine::Vec2(contentX, content->getPositionY())),
        engine::CallFunc::create(this, engine::selector(&KtCsArenaLayer::resetY)),
        engine::CallFunc::create(this, engine::selector(&KtCsArenaLayer::finishMove))};
    // The scroll to the own entry has to follow resetY, which would otherwise put the content back
    // to y 0. The lock is already released by finishMove when this last step starts.
    if (withScroll) steps.push_back(engine::MoveTo::create(0.4f, engine::Vec2(contentX, ownEntryScrollY)));
    content->stopAllActions();
    content->runAction(engine::Sequence::create(steps));
}

void KtCsArenaLayer::resetY() { content->setPositionY(0); }
void KtCsArenaLayer::finishMove() { refreshView(); }

bool KtCsArenaLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The touch is claimed even during a move, but its start is not recorded. ccTouchMoved then
    // sets the start itself.
    if (isMoving) return true;
    touchStart = lastTouch = convertToNodeSpace(touch->getLocation());
    return true;
}

void KtCsArenaLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (isMoving) {
        // Drops the distance collected so far, so that a finger held down through a move starts
        // its next swipe from zero.
        touchStart = lastTouch;
        return;
    }
    if (!touchRect.containsPoint(touchStart)) return;
    if (dragMode == 0) {
        // The first axis to pass 5 units fixes the direction until the finger lifts, and vertical
        // is tested first: an offset of 7 across and 6 up scrolls. Distance from the start picks
        // the axis, while distance from the last event moves the content.
        if (std::fabs(p.y - touchStart.y) > 5) dragMode = 1;
        else if (std::fabs(p.x - touchStart.x) > 5) dragMode = 2;
    }
    if (dragMode == 2) {
        contentX += (p.x - lastTouch.x) * kDragFactor;
        content->setPositionX(contentX);
        // Pulling the content more than 0.35 of a page beyond the first or last page snaps it back
        // at once, without waiting for the finger to lift. Page 4 rests at -4 page widths, hence
        // the -4.35.
        if (contentX >= 0.35f * pageWidth) HorizontalMoveTo(0, false);
        else if (contentX <= -4.35f * pageWidth) HorizontalMoveTo(4, false);
    } else if (dragMode == 1) {
        content->setPositionY(content->getPositionY() + (p.y - lastTouch.y) * kDragFactor);
    }
    lastTouch = p;
}

void KtCsArenaLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) { endDrag(); }
void KtCsArenaLayer::ccTouchCancelled(engine::Touch*, engine::TouchEvent*) { endDrag(); }

void KtCsArenaLayer::endDrag() {
    if (dragMode == 2) {
        int target = currentPage;
        // A swipe counts from half a page of finger travel, not of content travel, which
        // kDragFactor makes shorter. With a page width of 234 that is 117. A shorter swipe keeps
        // currentPage and slides back to it. Steps beyond either end, such as -1 or 5, are clamped
        // in HorizontalMoveTo.
        if (touchStart.x - lastTouch.x >= 0.5f * pageWidth) target = currentPage == 2 ? 4 : currentPage + 1;
        else if (lastTouch.x - touchStart.x >= 0.5f * pageWidth) target = currentPage == 4 ? 2 : currentPage - 1;
        HorizontalMoveTo(target, false);
    } else if (dragMode == 1 && !isMoving) {
        const float y = content->getPositionY();
        // Below 0 the content glides back under the move lock, while beyond the lower end it is
        // set to the limit directly and needs no lock.
        if (y < 0) {
            isMoving = true;
            content->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.2f, engine::Vec2(content->getPositionX(), 0)),
                 engine::CallFunc::create(this, engine::selector(&KtCsArenaLayer::finishMove))}));
        } else if (y > maxScrollY) {
            content->setPositionY(maxScrollY);
        }
    }
    dragMode = 0;
}

void KtCsArenaLayer::setCountDownWay() {
    const int state = model_->state;
    if (state > KTCsModel::kStateLastFinal) return;
    // An odd state that belongs to a round is a waiting state, and the clock is shown only then.
    // In other states the label keeps the fixed tip while the timer still runs unseen to notice
    // the end.
    isWaitingState = KTCsModel::roundOfState(state) >= 0 && state % 2 == 1;
    if (!isWaitingState) countDownLabel->setString(tip(kTipFighting));
    // Schedule first, then call once by hand. The call fills the label without a second's delay,
    // and if the time is already over it unschedules the timer, which scheduling afterwards would
    // undo.
    schedule(engine::selector(&KtCsArenaLayer::updateCountDown), 1.0f);
    updateCountDown();
}

void KtCsArenaLayer::updateCountDown(float) {
    const int seconds = ReturnBaseData::instance()->getCountDownSeconds(model_->countDownEnd);
    if (seconds >= 0) {
        if (isWaitingState) countDownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)));
        return;
    }
    countDownLabel->setString(TMStringFromSecondsClockStyle(0));
    // Stops the timer so that the end is handled once, not again on each tick.
    unschedule(engine::selector(&KtCsArenaLayer::updateCountDown));
    if (!playerViewOpen) {
        controller_->sendRequestInitArena();
        return;
    }
    // With the player view open the bracket is left as it is. The view is told that the fight has
    // begun, and refreshPending makes outPLayerView send the request later.
    if (isWaitingState) post(kt::msg::kContestFightStarted);
    refreshPending = true;
}

void KtCsArenaLayer::inPlayerView(engine::Object*) { playerViewOpen = true; }

void KtCsArenaLayer::outPLayerView(engine::Object*) {
    playerViewOpen = false;
    // Closing the view costs no request unless the countdown ended while it was open. The flag is
    // cleared first, so one expiry leads to one request at most.
    if (!refreshPending) return;
    refreshPending = false;
    if (model_->state < KTCsModel::kStateOver) controller_->sendRequestInitArena();
}

void KtCsArenaLayer::onCloseBtnDown(engine::Object*) {
    controller_->sendRequestInit();
    onClose();
}
