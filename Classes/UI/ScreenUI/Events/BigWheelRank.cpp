/*
 * Two tabs share one exchangeable content node. Choosing a tab runs makeContentByType, which swaps
 * in an empty node and sends a request; the message for the reply then calls showRankList or
 * showLuckyList, which read the rows from the shared ReturnBigWheelData and hang them in a scroll
 * list. The drawing methods add to the current node and clear nothing themselves, so they rely on
 * that swap. init already sends the first request, while the observers exist from onEnter to
 * onExit, so the popup has to be on stage by the time the answer comes in.
 */
#include "Classes/UI/ScreenUI/Events/BigWheelRank.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kTipShots = 51393;
constexpr float kLine = 18;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kText(47, 17, 3);

ReturnBigWheelData* wheel() { return ReturnBigWheelData::shared(); }

engine::LabelTTF* text(const std::string& s) { return BoFont::create(s.c_str(), kFont, 12, kText); }

// A line's second label, the picture and the value beside it, as the two lists draw them.
void addLineParts(engine::LabelTTF* line, const std::string& server, float serverX, const char* picture, float pictureX,
                  int value) {
    // Child positions count from the line label's own corner, so half its height centres the parts
    // on the text whatever the font gives.
    const float mid = line->getContentSize().height / 2;
    engine::LabelTTF* where = text(server);
    where->setName("server");
    where->setAnchorPoint({0, 0.5f});
    where->setPosition(serverX, mid);
    line->addChild(where);
    auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
    icon->setPosition(pictureX, mid);
    line->addChild(icon);
    engine::LabelTTF* amount = text(TMFormat("%i", value));
    amount->setName("value");
    amount->setAnchorPoint({0, 0.5f});
    // The amount is a child of the picture, so its x starts at the picture's right edge plus a gap
    // of 5 and it moves along when pictureX changes.
    amount->setPosition(icon->getContentSize().width + 5, icon->getContentSize().height / 2);
    icon->addChild(amount);
}

}  // namespace

BigWheelRank* BigWheelRank::create() {
    auto* p = new BigWheelRank();
    if (!p->init()) {
        // A popup whose init failed has not reached the autorelease pool yet, so it is deleted by
        // hand here.
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool BigWheelRank::init() {
    if (!KTPopup::init(2)) return false;
    setTouchPriority(0);
    use("TP/BW.plist");
    const engine::Size p = panel->getContentSize();
    auto* header = engine::Sprite::createWithSpriteFrameName("dzp_xiangqingshuoming.png");
    header->setPosition(p.width / 2, p.height);
    panel->addChild(header, 2);
    // makeContentByType replaces this node at the end of init; layer 1 keeps the content under the
    // header and the divider, which sit on layer 2.
    content = engine::Node::create();
    content->setName("content");
    panel->addChild(content, 1);
    divider = engine::Sprite::createWithSpriteFrameName("gg_fengexian.png");
    divider->setPosition(p.width / 2, 0.8f * p.height);
    panel->addChild(divider, 2);
    const engine::Size d = divider->getContentSize();
    rankTab = TMButton::buttonWithSpriteFrameName("dzp_benqipaiminganniu.png", getTouchPriority(), this,
                                                  engine::selector(&BigWheelRank::rankListBtnDown), 0.9f);
    rankTab->setName("rankTab");
    luckyTab = TMButton::buttonWithSpriteFrameName("dzp_xingyunmingdan.png", getTouchPriority(), this,
                                                   engine::selector(&BigWheelRank::luckyListBtnDown), 0.9f);
    luckyTab->setName("luckyTab");
    // The tabs are children of the divider, so 0.27 and 0.73 are shares of its width, equally far
    // from the middle. With the anchor at the bottom centre they stand on the divider's middle
    // line, and the chosen tab's larger scale grows upwards from it.
    for (auto [tab, share] : {std::pair{rankTab, 0.27f}, {luckyTab, 0.73f}}) {
        tab->setAnchorPoint({0.5f, 0});
        tab->setPosition(share * d.width, d.height / 2);
        divider->addChild(tab);
    }
    // Comes last because it needs the panel and both tab buttons.
    makeContentByType(kRankingTab);
    return true;
}

// Registration is paired with onExit, which takes off the same two message and method pairs. A new
// message needs a line in both, or the manager would go on holding a popup that has left the
// stage.
void BigWheelRank::onEnter() {
    KTPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kWheelRankingRead, this, &BigWheelRank::showRankList);
    TMMessageManager::shared()->registerObserver(kt::msg::kWheelLuckyListRead, this, &BigWheelRank::showLuckyList);
}

void BigWheelRank::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kWheelRankingRead, this, &BigWheelRank::showRankList);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kWheelLuckyListRead, this, &BigWheelRank::showLuckyList);
    KTPopup::onExit();
}

// A tap on the tab already shown is not filtered out: it clears the content and asks the server
// again.
void BigWheelRank::rankListBtnDown(engine::Object*) { makeContentByType(kRankingTab); }
void BigWheelRank::luckyListBtnDown(engine::Object*) { makeContentByType(kLuckyTab); }

// Both tabs are first set back to grey and normal size, then the chosen one is lit, so no record
// of the former choice is needed. A type that is neither tab leaves both grey, the content empty
// and no request sent, though shownTab still takes the value.
void BigWheelRank::makeContentByType(int type) {
    for (TMButton* tab : {rankTab, luckyTab}) {
        tab->setGrayScale(true, true);
        tab->setScale(1);
    }
    if (content) content->removeFromParentAndCleanup(true);
    content = engine::Node::create();
    content->setName("content");
    panel->addChild(content, 1);
    // The list and the prize button were children of the content just removed, so their pointers
    // are cleared before anyone can use them.
    list = nullptr;
    prizeButton = nullptr;
    shownTab = type;
    TMButton* chosen = type == kRankingTab ? rankTab : type == kLuckyTab ? luckyTab : nullptr;
    if (!chosen) return;
    chosen->setGrayScale(false, true);
    chosen->setScale(1.1f);
    if (type == kRankingTab) {
        KTServerProtocol::sendProtocol_ag();
    } else {
        KTServerProtocol::sendProtocol_ao();
    }
}

// Makes an empty vertical list and hangs it in the current content; the caller adds the rows.
// heightShare is a share of the panel's height, while the width is that of the whole window. lines
// has to match the number of rows added, since the view is told its total beforehand.
MyScrollView* BigWheelRank::makeList(float heightShare, int lines) {
    const engine::Size p = panel->getContentSize();
    const float height = heightShare * p.height;
    MyScrollView* view = MyScrollView::create(engine::Size(GameLayer::instance()->winSize.width, height), nullptr);
    view->setName("list");
    view->setContentOffset({0, 0}, false);
    view->setPosition(0.05f * p.width, 0.2f * p.height);
    view->scrollAxis = MyScrollView::kAxisVertical;
    view->layoutSign = 1;
    view->itemExtent = kLine;
    view->itemTotal = lines;
    view->setTouchPriority(getTouchPriority());
    // Touches are not swallowed, so a touch on the list can still reach other receivers.
    view->setSwallowsTouches(false);
    view->delegate = this;
    content->addChild(view);
    return view;
}

void BigWheelRank::showRankList(engine::Object*) {
    const engine::Size p = panel->getContentSize();
    auto* first = engine::Sprite::createWithSpriteFrameName("dzp_diyiming.png");
    first->setPosition(0.4f * p.width, 0.7f * p.height);
    content->addChild(first);
    prizeButton = TMButton::buttonWithSpriteName("cardBgSmall.png", getTouchPriority(), this,
                                                 engine::selector(&BigWheelRank::butt01Down), 0.9f);
    prizeButton->setName("prize");
    prizeButton->setPosition(0.6f * p.width, 0.7f * p.height);
    content->addChild(prizeButton);
    // An index of 0 means there is no top prize: the button then stays a bare card background, and
    // butt01Down makes the same test before it opens anything.
    const int prize = intAt(wheel()->intoWheelJson, "highestRewardIdx");
    if (prize != 0) {
        PageOfCard* face = PageOfCard::create(KTStatic::getCardType(prize), PageOfCard::kSmallCard, Json::Value(),
                                              false, prize, false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
        if (face) {
            face->setName("prizeFace");
            const engine::Size b = prizeButton->getContentSize();
            face->setPosition(b.width / 2, b.height / 2);
            prizeButton->addChild(face);
        }
    }
    const int n = kt::json::size(wheel()->rankDataJson);
    list = makeList(0.4f, n);
    for (int k = 0; k < n; ++k) {
        engine::Node* line = rankCell(k);
        // Rows are placed from the top down, 18 apart: with a view 200 high, row 0 lies at 182,
        // row 1 at 164 and row 2 at 146. The row number is also the child's tag.
        line->setPosition(0.11f * list->getViewSize().width, (list->getViewSize().height - kLine) - k * kLine);
        list->addChild(line, 0, k);
    }
    auto* shots = engine::LabelTTF::create(
        TMSafeFormat(KTStatic::shared()->getTipByID(kTipShots), {intAt(wheel()->intoWheelJson, "played")}), kFont, 15);
    shots->setName("shots");
    shots->setColor(kBlack);
    shots->setPosition(0.5f * p.width, 0.1f * p.height);
    content->addChild(shots);
}

engine::Node* BigWheelRank::rankCell(int k) {
    const Json::Value& row = element(wheel()->rankDataJson, k);
    // Names and servers are other players' texts: arguments, never formats.
    engine::LabelTTF* line = text(TMFormat("#%i  %s", k + 1, stringAt(row, "player_name").c_str()));
    line->setName("row" + std::to_string(k));
    line->setAnchorPoint({0, 0.5f});
    // The line label is itself the row node, and the server, picture and score hang on it at fixed
    // x positions. A long name does not push them along.
    addLineParts(line, stringAt(row, "player_server"), 130, "dzp_biao.png", 180, intAt(row, "player_score"));
    return line;
}

void BigWheelRank::showLuckyList(engine::Object*) {
    const int n = kt::json::size(wheel()->luckyDataJson);
    // Takes the tail of the data: with 130 entries from is 30 and entries 30 to 129 are shown;
    // with 40 entries the max keeps from at 0.
    const int from = std::max(0, n - kLuckyShown);
    list = makeList(0.6f, n - from);
    for (int k = from; k < n; ++k) {
        engine::Node* line = luckyCell(k);
        // Subtracting from puts the first shown entry on the top line. Without it entry 30 would
        // start 30 lines down, outside the space counted for the list. Name and tag still use k,
        // the place in the full data.
        line->setPosition(0.11f * list->getViewSize().width,
                          (list->getViewSize().height - kLine) - static_cast<float>(k - from) * kLine);
        list->addChild(line, 0, k);
    }
}

engine::Node* BigWheelRank::luckyCell(int k) {
    const Json::Value& row = element(wheel()->luckyDataJson, k);
    engine::LabelTTF* line = text(TMFormat("%i/%i   %s", intAt(row, "lucker_month"), intAt(row, "lucker_day"),
                                           stringAt(row, "lucker_name").c_str()));
    line->setName("row" + std::to_string(k));
    line->setAnchorPoint({0, 0.5f});
    addLineParts(line, stringAt(row, "lucker_server"), 125, "common_gold.png", 175, intAt(row, "lucker_resward"));
    return line;
}

void BigWheelRank::butt01Down(engine::Object*) {
    const int prize = intAt(wheel()->intoWheelJson, "highestRewardIdx");
    if (prize != 0) openThing(prize);
}

// Without a ScreenUI nothing opens and the popup stays. Otherwise the detail view is added first
// and this popup closes after it.
void BigWheelRank::openThing(int id) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    // onClose may drop the last reference to the popup while this method is still running on it;
    // the local reference keeps it alive until the return.
    const engine::RefPtr<BigWheelRank> self(this);
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(id), id);
    hub->addScreenUiChild(detail);
    onClose();
}
