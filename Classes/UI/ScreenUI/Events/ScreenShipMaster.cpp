/*
 * Shows the ship event: a sideways pager of ships under repair, a rules popup, a ranking and a
 * list of rank rewards. Each screen takes its data when init runs and draws from that, without
 * listening for later changes. In ScreenShipMaster the page number indexes ships, badges, marks
 * and the repair figures alike, and each scroll callback leads through scrollViewDidScroll to
 * updateCurrCell, which rebuilds the strip below the pages. Reward cards on the main screen and
 * the reward list come from addRewards, whose touch areas carry the thing's id as a tag that
 * openHandbook reads back.
 */
#include "Classes/UI/ScreenUI/Events/ScreenShipMaster.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Director.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

using kt::json::element;
using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// The kind passed to nameOf together with a ship's id; reward things get theirs from getCardType
// instead.
constexpr int kBuildingKind = 6;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBrown(47, 17, 3);

// Runs the second construction step. A failed init deletes the object and yields nullptr;
// otherwise the result is autoreleased and has to find an owner before the pool is drained.
template <class T>
T* made(T* p) {
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Templates mark their places with @1, @2 and so on, matched to the values in order.
std::string fill(const std::string& text, const std::vector<std::string>& values) {
    return TMStringFromFormat(text, values);
}

std::string nameOf(int kind, int id) { return KTStatic::shared()->getCardJsonByString(kind, id, "name"); }

// Falls back to an empty card when no picture card can be made, so addRewards uses the result
// without a test.
PageOfCard* faceOf(int id) {
    PageOfCard* face = PageOfCard::create(KTStatic::getCardType(id), PageOfCard::kSmallCard, Json::Value(), false, id,
                                          false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
    return face ? face : PageOfCard::createEmptyCard(4);
}

// Common handler behind both touchCardThings methods. The button's tag is the thing id, from which
// the card type is worked out again. A sender that is not a node, or a missing hub, ends it before
// a detail screen is created.
void openHandbook(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    ScreenUI* hub = ScreenUI::existing();
    if (!node || !hub) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(node->getTag()), node->getTag());
    hub->addScreenUiChild(detail);
}

// Three reward cards with their counts, names and touch areas, in a row from x0.
// A touch rectangle of all zeros lets the touch areas react anywhere.
void addRewards(engine::Node* parent, const Json::Value& pairs, float x0, float step, float y, int priority,
                engine::Object* target, engine::SelCallFuncO handler, const std::string& prefix,
                const engine::Rect& touchRect = engine::Rect()) {
    // Draws at most three pairs and fewer if the data is shorter; the row is not centred again for
    // fewer cards. With x0 = 75 and step = 85 the cards stand at 75, 160 and 245.
    for (int k = 0; k < std::min(3, kt::json::size(pairs)); ++k) {
        const int id = kt::json::toInt(element(element(pairs, k), 0));
        const int count = kt::json::toInt(element(element(pairs, k), 1));
        PageOfCard* face = faceOf(id);
        face->setName(prefix + std::to_string(k));
        face->showCardCount(count);
        face->setPosition(x0 + static_cast<float>(k) * step, y);
        parent->addChild(face, 1);
        // The name plate is a child of the parent, not of the card, so it is placed from the
        // card's position: 8 below its lower edge. When no plate is made, the card simply goes
        // without a name.
        if (engine::Sprite* plate = UIFactory::createFlagName(nameOf(KTStatic::getCardType(id), id).c_str())) {
            plate->setPosition(face->getPositionX(), y - face->getContentSize().height / 2 - 8);
            parent->addChild(plate, 1);
        }
        // An invisible button the size of the card, laid above it. The tag set below is how the
        // handler learns which thing was touched.
        TMButton* touch = TMButton::buttonWithSize(face->getContentSize(), priority, target, handler, 0.9f);
        touch->setName(prefix + "Touch" + std::to_string(k));
        touch->setTag(id);
        touch->setPosition(face->getPosition());
        touch->setConditionalTouchRect(touchRect);
        parent->addChild(touch, 2);
    }
}

}  // namespace

// ---- the main screen ------------------------------------------------------------------------

ScreenShipMaster* ScreenShipMaster::create() { return made(new ScreenShipMaster()); }

// Builds the screen from top to bottom, then fills in what depends on the current ship. The order
// counts: the repair state is needed for the badges, and the labels and marks must exist before
// updateCurrCell and the first scroll.
bool ScreenShipMaster::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    closeBtn->setName("back");
    use("TP/ShipMaster.plist");
    currentShip = 0;
    ReturnShipMasterData* model = ReturnShipMasterData::shared();
    mainMenu = model->mainMenuData;
    const Frame f = frame();
    const float W = f.w, H = f.h;
    const int priority = getTouchPriority();
    // The title row follows the curtain; without one it falls back to 60 below the top.
    const float curtainMid = curtain ? curtain->getPositionY() : H - 60;

    auto* title = engine::Sprite::createWithSpriteFrameName("cdg_chuandagong.png");
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(0, curtainMid + 10);
    addChild(title, 3);
    auto* contribution = engine::Sprite::createWithSpriteFrameName("cdg_gongxianzhi.png");
    contribution->setAnchorPoint(engine::Vec2(0, 0.5f));
    contribution->setPosition(title->getContentSize().width, title->getPositionY());
    addChild(contribution, 3);
    scoreLabel = engine::LabelBMFont::create(std::to_string(intAt(mainMenu, "score")), "buld_danhuangsezi.fnt");
    scoreLabel->setName("score");
    scoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    scoreLabel->setPosition(contribution->getPositionX() + contribution->getContentSize().width, title->getPositionY());
    addChild(scoreLabel, 3);

    const Json::Value& list = KTStatic::shared()->getGameBaseJson("shipMaster");
    // The position in this list is the page number, and it also indexes badges, marks and the
    // repair figures, so the order must not change after this.
    for (int i = 0; i < kt::json::size(list); ++i) ships.push_back(kt::json::toInt(element(list, i)));
    const int n = static_cast<int>(ships.size());
    // The repair state is worked out from totalScore, while the label above shows score. The
    // result names the ship being repaired and holds, for each ship, how far it has come and
    // whether it is finished.
    repair = ReturnShipMasterData::repairOf(ReturnShipMasterData::shipThresholds(), intAt(mainMenu, "totalScore"));
    currentShip = repair.currentShip;

    pages = MyScrollView::create(engine::Size(W, 0.5f * H), nullptr);
    pages->setName("pages");
    pages->setPosition(0, 0.33f * H);
    pages->scrollAxis = MyScrollView::kAxisHorizontal;
    // One item is exactly one screen width, so item numbers and page numbers are the same.
    pages->itemExtent = W;
    pages->itemTotal = n;
    pages->dragOutside = true;
    pages->layoutSign = -1;
    // Makes the pager report to scrollViewDidScroll, which is how the marks and the strip below
    // follow a swipe.
    pages->delegate = this;
    pages->resetInset();
    addChild(pages, 2);
    const engine::Size markSize = engine::Sprite::sizeOfName("pageMarkBg.png");
    // Centres the row of page marks. With W = 320, four marks of width 20 start at 120, and their
    // middles lie at 130, 150, 170 and 190.
    const float marksLeft = W / 2 - static_cast<float>(n) * markSize.width / 2;
    for (int i = 0; i < n; ++i) {
        const int id = ships[i];
        auto* page = engine::Node::create();
        page->setName("ship" + std::to_string(i));
        page->setPosition(static_cast<float>(i) * W, 0);
        pages->addChild(page, 1, i);
        // The animation is named after the ship: id 12 gives "12_1". If it cannot be made, the
        // page still shows its name plate and badge.
        if (BoFlash* ship = BoFlash::create(fill("@1_1", {std::to_string(id)}).c_str())) {
            ship->setPosition(W / 2, 60);
            ship->playTo("play");
            page->addChild(ship, 1);
        }
        auto* plate = engine::Sprite::createWithSpriteFrameName("squadCellBg02.png");
        plate->setPosition(W / 2, 50);
        page->addChild(plate, 2);
        auto* name = BoFont::createStroke(nameOf(kBuildingKind, id).c_str(), kFont, 18, kWhite, 1, kBrown);
        name->setName("name");
        name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(name);
        auto* halo = engine::Sprite::createWithSpriteFrameName("guangquan.png");
        halo->setPosition(W / 2, -25);
        page->addChild(halo, 0);
        auto* badge = engine::Sprite::createWithSpriteFrameName("cdg_weixiufu.png");
        badge->setName("underRepair");
        badge->setPosition(W / 2 - 60, 120);
        badge->runAction(UIFactory::createUpDownAnimationAction(0.5f));
        // Visible on ships that are not finished yet. repaired is read by page number, so it needs
        // an entry for each ship.
        badge->setVisible(!repair.repaired[i]);
        page->addChild(badge, 3);
        badges.push_back(badge);
        auto* mark = engine::Sprite::createWithSpriteFrameName("pageMarkBg.png");
        mark->setTag(i);
        mark->setPosition(marksLeft + (static_cast<float>(i) + 0.5f) * markSize.width,
                          pages->getPositionY() + markSize.height / 2);
        addChild(mark, 3);
        marks.push_back(mark);
    }
    // One highlight sprite that is moved onto the mark of the current page, instead of changing
    // the marks themselves. It lies one z-order above them.
    pageMark = engine::Sprite::createWithSpriteFrameName("pageMark.png");
    pageMark->setName("pageMark");
    addChild(pageMark, 4);

    auto* effect = engine::Sprite::createWithSpriteFrameName("someBgEffect.png");
    effect->setPosition(W / 2, pages->getPositionY() + 0.85f * 0.5f * H);
    addChild(effect, 1);
    auto* timeTitle = engine::Sprite::createWithSpriteFrameName("julihuodongjieshu.png");
    // The title is anchored at its right edge and the countdown at its left edge, both on the same
    // point, so they meet there and neither runs into the other when the digits change width.
    timeTitle->setAnchorPoint(engine::Vec2(1, 0.5f));
    timeTitle->setPosition(effect->getPosition());
    addChild(timeTitle, 3);
    countdownLabel = engine::LabelBMFont::create("00:00:00", "buld_30tiandengluhuodong.fnt");
    countdownLabel->setName("countdown");
    countdownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countdownLabel->setPosition(effect->getPosition());
    addChild(countdownLabel, 3);
    auto* bar = engine::Sprite::createWithSpriteFrameName("barBgEffect.png");
    bar->setScale(1.05f);
    bar->setPosition(W / 2, effect->getPositionY() + effect->getContentSize().height / 2 + 15);
    addChild(bar, 2);
    auto* degree = engine::Sprite::createWithSpriteFrameName("cdg_xiufudu.png");
    degree->setAnchorPoint(engine::Vec2(0, 0.5f));
    degree->setPosition(bar->getPositionX() - bar->getContentSize().width / 2 + 20, bar->getPositionY());
    addChild(degree, 3);
    // Created empty; updateCurrCell writes the figures for the page on show.
    progressLabel = BoFont::createStroke("", kFont, 12, kWhite, 1, kBrown);
    progressLabel->setName("progress");
    progressLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    progressLabel->setPosition(degree->getPositionX() + degree->getContentSize().width, bar->getPositionY());
    addChild(progressLabel, 3);
    schedule(engine::selector(&ScreenShipMaster::updateTime), 1.0f);

    // Opens on the ship under repair. The strip is filled directly instead of waiting for a scroll
    // callback, and progressLabel and pageMark exist by now, so a callback caused by the jump
    // finds both.
    updateCurrCell(currentShip);
    // Pages lie to the right, so the offset is negative: for page 2 and W = 320 it is -640, set
    // without animation.
    pages->setContentOffset(engine::Vec2(-static_cast<float>(currentShip) * W, 0), false);
    pages->currentPage = currentShip;
    // With no ships there are no marks, and the highlight stays where it was created.
    if (currentShip < static_cast<int>(marks.size())) pageMark->setPosition(marks[currentShip]->getPosition());

    // The two side buttons line up with the page marks, or with the bottom of the pager when there
    // are none.
    const float marksY = marks.empty() ? pages->getPositionY() : marks[0]->getPositionY();
    rankButton = TMButton::buttonWithSpriteFrameName("paihang.png", priority, this,
                                                     engine::selector(&ScreenShipMaster::rankButtDown), 0.9f);
    rankButton->setName("ranking");
    rankButton->setPosition(rankButton->getContentSize().width / 2, marksY);
    addChild(rankButton, 4);
    rulesButton = TMButton::buttonWithSpriteFrameName("shuoming.png", priority, this,
                                                      engine::selector(&ScreenShipMaster::introButtDown), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setPosition(W - rulesButton->getContentSize().width / 2, marksY);
    addChild(rulesButton, 4);
    return true;
}

// Works the time out again on each tick instead of counting down, so late ticks do not add up.
// From zero downwards the clock stays at 00:00:00, which also keeps a negative number out of the
// unsigned cast. The timer itself goes on running.
void ScreenShipMaster::updateTime(float) {
    // The end the screen was opened with.
    secondsLeft = ReturnShipMasterData::secondsLeftOf(mainMenu);
    countdownLabel->setString(secondsLeft > 0 ? TMStringFromSecondsClockStyle(static_cast<unsigned int>(secondsLeft))
                                              : "00:00:00");
}

// Called by the pager as it moves; calls from another view are ignored.
void ScreenShipMaster::scrollViewDidScroll(MyScrollView* view) {
    if (!view || view != pages) return;
    // Keeps the page inside the list, for instance while the player drags past an end. std::clamp
    // needs an upper bound not below the lower one, so with no ships the bound is raised from -1
    // to 0.
    const int page = std::clamp(view->currentPage, 0, std::max(0, static_cast<int>(ships.size()) - 1));
    if (page < static_cast<int>(marks.size())) pageMark->setPosition(marks[page]->getPosition());
    updateCurrCell(page);
}

// Throws the old strip away and builds a new one for the given page, so no text, card or touch
// area of the previous ship is left behind. It does this even when the page has not changed.
void ScreenShipMaster::updateCurrCell(int page) {
    // detail is null on the first call. Later the old node is removed with its actions and
    // children, and the field gets its new node at once, so it does not point at a removed one.
    if (detail) detail->removeFromParentAndCleanup(true);
    detail = engine::Node::create();
    detail->setName("detail");
    addChild(detail, 3);
    shownPage = page;
    // Covers an empty ship list, where page 0 does not exist: the strip stays empty and the
    // progress text is cleared.
    if (page < 0 || page >= static_cast<int>(ships.size())) {
        progressLabel->setString("");
        return;
    }
    const int id = ships[page];
    const Frame f = frame();
    const float markY = marks.empty() ? 0 : marks[0]->getPositionY();
    // Tells the player that cleaning this ship successfully earns the reward. The string from
    // nameOf lives until the whole expression ends, so its c_str is still valid while TMFormat
    // reads it.
    auto* text =
        engine::LabelTTF::create(TMFormat("成功清扫%s可以领取奖励", nameOf(kBuildingKind, id).c_str()), kFont, 12);
    text->setName("text");
    text->setPosition(f.w / 2, markY - 1.5f * text->getContentSize().height);
    detail->addChild(text);
    // Shows the progress within this ship's own segment, not the event's total: done 30 and
    // segment 100 read " 30/100".
    progressLabel->setString(fill(" @1/@2", {std::to_string(repair.done[page]), std::to_string(repair.segment[page])}));
    // Here a ship id goes with 0; ShipMasterReward passes the index of a band with 1.
    const Json::Value rewards = KTStatic::shared()->getRewardByShipMaster(id, 0);
    const float cardW = engine::Sprite::sizeOfName("cardBgSmall.png").width;
    // Starts one step left of the middle, so the second of three cards is centred. With a width of
    // 320 and cards 50 wide they stand at 75, 160 and 245. No touch rectangle is passed, as this
    // strip does not scroll.
    addRewards(detail, rewards, f.w / 2 - 1.7f * cardW, 1.7f * cardW, text->getPositionY() - 50, getTouchPriority(),
               this, engine::selector(&ScreenShipMaster::touchCardThings), "reward");
}

// Sends a request and opens nothing itself.
void ScreenShipMaster::rankButtDown(engine::Object*) { KTServerProtocol::sendProtocol_re(); }

void ScreenShipMaster::introButtDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (ShipMasterInstr* rules = ShipMasterInstr::create()) hub->addGameLayerChild(rules);
}

// A member method because the button selector is called on the screen; the work is shared in
// openHandbook.
void ScreenShipMaster::touchCardThings(engine::Object* button) { openHandbook(button); }

// ---- rules ----------------------------------------------------------------------------------

ShipMasterInstr* ShipMasterInstr::create() { return made(new ShipMasterInstr()); }

bool ShipMasterInstr::init() {
    if (!KTPopup::init(0)) return false;
    _drawCloseBtn();
    if (closeBtn) closeBtn->setName("close");
    // Reset to an empty array first, so that append adds to a clean list.
    rules = Json::Value(Json::arrayValue);
    for (int tip : {50678, 50679, 50680}) rules.append(KTStatic::shared()->getTipByID(tip));
    const engine::Size win = engine::Director::shared()->getWinSize();
    auto* bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 1);
    const engine::Size bs = bg->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(bs.width / 2, 1.05f * bs.height);
    bg->addChild(title);
    // Text width and position follow the popup's panel; the yellow background stands in when there
    // is no panel.
    const engine::Size ps = panel ? panel->getContentSize() : bs;
    const engine::Vec2 at = panel ? panel->getPosition() : bg->getPosition();
    for (int i = 0; i < kt::json::size(rules); ++i) {
        // Each label is as tall as the window with its text centred vertically, so the middle of a
        // rule stays on its given point however many lines it wraps to.
        auto* rule =
            engine::LabelTTF::create(kt::json::toString(rules[i]), kFont, 12, engine::Size(0.7f * ps.width, win.height),
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        rule->setName("rule" + std::to_string(i));
        // Rules are a fixed 72 apart, downwards. With a panel 300 high centred at y = 240 they are
        // centred at 300, 228 and 156.
        rule->setPosition(at.x, at.y + 0.2f * ps.height - 72.f * static_cast<float>(i));
        addChild(rule, 2);
    }
    return true;
}

// ---- ranking --------------------------------------------------------------------------------

ShipMasterRank* ShipMasterRank::create() { return made(new ShipMasterRank()); }

// Finds the player's own row by user id, name and server id. It has two results: the row is
// returned and the rank is written into myRank, where 0 stands for not ranked. Without a selected
// server an empty id is used.
Json::Value ShipMasterRank::getMyRankMeta(const Json::Value& all) {
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    return ReturnShipMasterData::getMyRankMeta(all, GameLayer::instance()->getUserID(),
                                               ReturnBaseData::instance()->getPlayerName(),
                                               server ? server->id : std::string(), myRank);
}

bool ShipMasterRank::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w;
    const int priority = getTouchPriority();
    rows = ReturnShipMasterData::shared()->rankData;
    // Cleared before the search, because the code below takes any other value as a place in the
    // ranking.
    myRank = 0;
    myRow = getMyRankMeta(rows);
    const float curtainH = curtain ? curtain->getPositionY() : f.h - 60;
    auto* mine = engine::Sprite::createWithSpriteFrameName("cdg_wodepaiming.png");
    mine->setPosition(0.45f * W, curtainH);
    addChild(mine, 3);
    // A ranked player sees the number, anyone else a picture saying so. Both end up in rankShown,
    // so the naming and adding below serve either case.
    if (myRank != 0) {
        auto* rank = engine::LabelBMFont::create(std::to_string(myRank), "buld_huangsezi.fnt");
        rank->setScale(1.2f);
        rank->setAnchorPoint(engine::Vec2(0, 0.5f));
        rank->setPosition(mine->getPositionX() + mine->getContentSize().width / 2 + 10, curtainH - 5);
        rankShown = rank;
    } else {
        auto* none = engine::Sprite::createWithSpriteFrameName("cdg_weijinbangdan.png");
        none->setScale(0.8f);
        none->setAnchorPoint(engine::Vec2(0, 0.5f));
        none->setPosition(mine->getPositionX() + mine->getContentSize().width / 2, curtainH);
        rankShown = none;
    }
    rankShown->setName("myRank");
    addChild(rankShown, 3);
    auto* given = engine::Sprite::createWithSpriteFrameName("cdg_gongxianzhi.png");
    given->setAnchorPoint(engine::Vec2(0, 0.5f));
    given->setPosition(15, curtainH + 10);
    addChild(given, 3);
    // A player without a row in the ranking still has a score, which is then taken from the main
    // menu data.
    const int score =
        myRow.isNull() ? intAt(ReturnShipMasterData::shared()->mainMenuData, "score") : intAt(myRow, "score");
    contribution = engine::LabelBMFont::create(std::to_string(score), "buld_danhuangsezi.fnt");
    contribution->setName("myScore");
    contribution->setAnchorPoint(engine::Vec2(0, 0.5f));
    contribution->setPosition(15 + given->getContentSize().width, curtainH + 10);
    addChild(contribution, 3);

    rewardsButton = TMButton::buttonWithSpriteFrameName("paimingjiangli.png", priority, this,
                                                        engine::selector(&ShipMasterRank::rewardButtDwon), 0.9f);
    rewardsButton->setName("rankRewards");
    // The lower part is laid out upwards: the button stands on the bottom bar, the star bar above
    // it, and the list begins at the star bar's upper edge.
    rewardsButton->setPosition(W / 2, f.bottomH + 0.7f * rewardsButton->getContentSize().height);
    addChild(rewardsButton, 3);
    auto* starBar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    starBar->setPosition(W / 2, rewardsButton->getPositionY() + rewardsButton->getContentSize().height);
    addChild(starBar, 2);

    const float rowH = engine::Sprite::sizeOfName("common_bg_cell01.png").height;
    const float bottom = starBar->getPositionY() + starBar->getContentSize().height / 2;
    // The list takes what is left below the player's own rank, but never less than one row.
    const float height = std::max(rowH, mine->getPositionY() - mine->getContentSize().height - bottom);
    // Created before the rows, since cellImg reads list to limit the visit buttons to its
    // rectangle.
    list = MyScrollView::create(engine::Size(W, height), nullptr);
    list->setName("rows");
    list->setPosition(0, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->dragOutside = true;
    list->itemExtent = rowH;
    list->itemTotal = kt::json::size(rows);
    list->resetInset();
    addChild(list, 2);
    for (int i = 0; i < kt::json::size(rows); ++i) {
        engine::Node* row = cellImg(i);
        // Each row lies one rowH lower than the one before: with height 400 and rowH 80 the y
        // values are 320, 240, 160 and so on. Values below zero come into view by scrolling.
        row->setPosition(W / 2 - row->getContentSize().width / 2, height - static_cast<float>(i + 1) * rowH);
        list->addChild(row, 1, i);
    }
    return true;
}

// The index i is used three ways: it picks the data, is shown as rank i + 1, and is the visit
// button's tag. The order of rows is therefore the ranking itself and has to stay as it was when
// the cells were built.
engine::Node* ShipMasterRank::cellImg(int i) {
    const Json::Value& row = element(rows, i);
    auto* cell = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    cell->setName("row" + std::to_string(i));
    const engine::Size cs = cell->getContentSize();
    // Places a label by its left edge and vertical middle, so the next label on the line can start
    // at its measured width.
    const auto left = [cell](engine::LabelTTF* l, float x, float y, const char* name) {
        l->setName(name);
        l->setAnchorPoint(engine::Vec2(0, 0.5f));
        l->setPosition(x, y);
        cell->addChild(l, 1);
    };
    auto* server = engine::LabelTTF::create(fill("【@1】", {kt::json::stringAt(row, "serverName")}), kFont, 15.6f);
    left(server, 40, 0.75f * cs.height, "server");
    auto* serverId = engine::LabelTTF::create(kt::json::stringAt(row, "serverInfo"), kFont, 15.6f);
    left(serverId, 40 + server->getContentSize().width, 0.75f * cs.height, "serverId");
    // Hidden, and at the same spot as the player's name added next. visitButtDown takes the value
    // from rows, not from this label.
    serverId->setVisible(false);
    auto* name = engine::LabelTTF::create(kt::json::stringAt(row, "userName"), kFont, 15.6f);
    left(name, 40 + server->getContentSize().width, 0.75f * cs.height, "name");
    auto* given = engine::LabelTTF::create(
        TMStringFromFormat(KTStatic::shared()->getTipByID(51382), {std::to_string(intAt(row, "score"))}), kFont, 12);
    left(given, 45, 0.4f * cs.height, "score");
    auto* rank = engine::LabelTTF::create(fill("Rank:@1", {std::to_string(i + 1)}), kFont, 12);
    // Starts 80 after the measured end of the score text, so a longer score pushes it to the
    // right.
    left(rank, 45 + given->getContentSize().width + 80, 0.4f * cs.height, "rank");
    TMButton* visit = TMButton::buttonWithSpriteName("MW_btn_baifang.png", getTouchPriority(), this,
                                                     engine::selector(&ShipMasterRank::visitButtDown), 0.9f);
    visit->setName("visit");
    visit->setTag(i);
    visit->setPosition(cs.width - visit->getContentSize().width, 0.4f * cs.height);
    // A row scrolled out of the list is not visited.
    if (list) visit->setConditionalTouchRect(list->getRect());
    cell->addChild(visit, 2);
    return cell;
}

void ShipMasterRank::visitButtDown(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    if (!node) return;
    const Json::Value& row = element(rows, node->getTag());
    // Stops here when the tag leads to no proper row, so no request goes out with an empty key.
    if (!row.isObject()) return;
    // Joins the server's serverInfo and the player's uid: "s5" and 1234 give "s5_1234".
    const std::string key = fill("@1_@2", {kt::json::stringAt(row, "serverInfo"), std::to_string(intAt(row, "uid"))});
    // The cross-server visit: its reply is the cross-server controller's.
    KTCsController::shared()->sendRequestVisit(key, 0);
}

void ShipMasterRank::rewardButtDwon(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (ShipMasterReward* rewards = ShipMasterReward::create()) hub->addScreenUiChild(rewards);
}

// ---- rank rewards ---------------------------------------------------------------------------

ShipMasterReward* ShipMasterReward::create() { return made(new ShipMasterReward()); }

// A band of one place shows a single number, a wider one its range: 11 and 11 give "11.", 4 and 10
// give "4-10.".
std::string ShipMasterReward::bandText(int start, int end) {
    if (start == end) return fill("@1.", {std::to_string(start)});
    return fill("@1-@2.", {std::to_string(start), std::to_string(end)});
}

bool ShipMasterReward::init() {
    if (!KTLayer::init()) return false;
    use("TP/MW.plist");
    use("TP/CoalitionManger.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    float y = H - 1.5f * f.noticeH;
    int k = 0;
    for (int tip : {50675, 50676, 50677}) {
        auto* line = engine::LabelTTF::create(KTStatic::shared()->getTipByID(tip), kFont, 12);
        line->setName("line" + std::to_string(k++));
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setPosition(10, y);
        addChild(line, 2);
        // After the last text y is already one step lower, and the cloud is hung with its upper
        // edge at that height.
        y -= 14.4f;
    }
    auto* cloud = engine::Sprite::createWithSpriteFrameName("lj_xiangyun.png");
    const engine::Size cs = cloud->getContentSize();
    cloud->setPosition(W / 2, y - cs.height / 2);
    // Stretches the cloud over the full width; a picture with no width is left unscaled to avoid
    // dividing by zero.
    if (cs.width > 0) cloud->setScaleX(W / cs.width);
    addChild(cloud, 2);
    bands = KTStatic::shared()->table(KTTable::Boatbigworkreward);
    const engine::Size rowSize = engine::Sprite::sizeOfName("common_bg_cell02.png");
    // At least 1, so the list never gets an item height of zero, even if the row picture has no
    // size.
    const float rowH = std::max(1.f, rowSize.height);
    const float height = std::max(rowH, cloud->getPositionY() - cs.height / 2 - f.bottomH);
    list = MyScrollView::create(engine::Size(W, height), nullptr);
    list->setName("bands");
    list->setPosition(0, f.bottomH);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->dragOutside = true;
    list->itemExtent = rowH;
    list->itemTotal = kt::json::size(bands);
    list->resetInset();
    addChild(list, 2);
    const float cardW = engine::Sprite::sizeOfName("cardBgSmall.png").width;
    // Each band adds three separate children to the list: the row at tag i, its place at 1000 + i
    // and its rewards at 2000 + i. Place and rewards are not children of the row, because they
    // would take on its horizontal stretch. The tags stay apart as long as there are no more than
    // 1000 bands.
    for (int i = 0; i < kt::json::size(bands); ++i) {
        const Json::Value& band = element(bands, i);
        auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell02.png");
        row->setName("band" + std::to_string(i));
        if (rowSize.width > 0) row->setScaleX((W - 20) / rowSize.width);
        const float rowY = height - static_cast<float>(i + 1) * rowH;
        row->setPosition(10, rowY);
        list->addChild(row, 0, i);
        // The first three bands get a picture of the place, chosen by their position in the table:
        // i = 0 gives "build_1ming.png". Their rankStart and rankEnd are not read, so the table
        // must begin with places one to three.
        if (i < 3) {
            auto* place = engine::Sprite::createWithSpriteFrameName(fill("build_@1ming.png", {std::to_string(i + 1)}));
            place->setName("place" + std::to_string(i));
            place->setAnchorPoint(engine::Vec2(0, 0));
            place->setPosition(10, rowY);
            list->addChild(place, 1, 1000 + i);
        } else {
            auto* place = engine::LabelBMFont::create(bandText(intAt(band, "rankStart"), intAt(band, "rankEnd")),
                                                      "buld_lvsegongfang.fnt");
            place->setName("place" + std::to_string(i));
            place->setAnchorPoint(engine::Vec2(0, 0.5f));
            place->setPosition(30, rowY + 0.4f * rowH);
            list->addChild(place, 1, 1000 + i);
        }
        // Keeps its origin on the list's origin, so the positions handed to addRewards are list
        // coordinates and rowY can be used as it is.
        auto* rewards = engine::Node::create();
        rewards->setAnchorPoint(engine::Vec2(0, 0));
        rewards->setName("rewards" + std::to_string(i));
        list->addChild(rewards, 2, 2000 + i);
        // The cards begin at 45% of the row's width, to the right of the place: with W = 320 the
        // first is at x = 145. Passing the list's rectangle keeps cards that are scrolled out of
        // it from reacting to touches.
        addRewards(rewards, KTStatic::shared()->getRewardByShipMaster(i, 1), 10 + 0.45f * (W - 20), 1.1f * cardW,
                   rowY + rowH / 2, getTouchPriority(), this, engine::selector(&ShipMasterReward::touchCardThings),
                   "reward", list->getRect());
    }
    return true;
}

void ShipMasterReward::touchCardThings(engine::Object* button) { openHandbook(button); }
