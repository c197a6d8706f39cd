// The world-war ranking and score shop (declared with the main screen).
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPMainLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ScoreShopRow.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::raids::kBlack;
using kt::raids::kFont;
using kt::raids::kWhite;

namespace {

constexpr int kTipMyRank = 51343;
constexpr int kTipUnranked = 51373;
constexpr int kTipScoreCaption = 51023;
constexpr int kTipNoScore = 51025;
// Rows 0 to 4 take a picture for their place, MW_1ming.png to MW_5ming.png; from row 5 on, which
// is place 6, makeCell writes the number as text.
constexpr int kPictureRanks = 5;

ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
ReturnNuclearWarData* shopModel() { return ReturnNuclearWarData::shared(); }
engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }
engine::LabelTTF* stroke(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
}

}  // namespace

// ---- ranking ---------------------------------------------------------------------------

bool WorldWarPVPRank::init() {
    // The top bar and the own-rank strip are put up before drawRank runs, because drawRank
    // measures the free height between them. It finds the bar by the name "topBar", so that name
    // must stay the same in both places.
    if (!KTLayer::init()) return false;
    use("TP/MW.plist");
    _drawBg(BG_STYLE_2);
    const Frame f = frame();
    engine::Sprite* bar = frameSprite("MW_topbg.png");
    bar->setName("topBar");
    bar->setAnchorPoint(engine::Vec2(0.5f, 1));
    bar->setPosition(f.w / 2, f.h - f.noticeH);
    addChild(bar, 2);
    engine::Sprite* title = engine::Sprite::create("worldWarRank_title.png");
    title->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(title);
    _drawCloseBtn();

    myRankStrip = frameSprite("MW_bg_myrank.png");
    myRankStrip->setAnchorPoint(engine::Vec2(0.5f, 0));
    myRankStrip->setPosition(f.w / 2, -25);
    addChild(myRankStrip, 2);
    const int rank = model()->myRank;
    // A rank below 1 stands for no place yet and shows the unranked text; a rank of 7 shows "7"
    // after the colon.
    const std::string place = rank < 1 ? kt::raids::tip(kTipUnranked) : std::to_string(rank);
    myRankLabel = stroke(
        TMStringFromFormat(std::string("@1:@2"), std::vector<std::string>{kt::raids::tip(kTipMyRank), place}), 16.8f);
    myRankLabel->setName("myRank");
    myRankLabel->setPosition(myRankStrip->getContentSize().width / 2, 25 + myRankStrip->getContentSize().height / 4);
    myRankStrip->addChild(myRankLabel);
    drawRank();
    return true;
}

// Throws the old list away as a whole and builds a new one from rankList, so it can be called
// again after the data changed. The bar and the strip are children of the layer, not of listNode,
// and stay.
void WorldWarPVPRank::drawRank() {
    if (listNode) listNode->removeFromParentAndCleanup(true);
    listNode = engine::Node::create();
    addChild(listNode, 1);
    const Frame f = frame();
    engine::Node* bar = getChildByName("topBar");
    // The bar is anchored at its top edge, so its y less its height is its lower edge, where the
    // list begins.
    const float top = bar ? bar->getPositionY() - bar->getContentSize().height : f.h;
    const float bottom = myRankStrip->getPositionY() + myRankStrip->getContentSize().height;
    const float c = engine::Sprite::sizeOfFrame("MW_cellbg.png").height;
    const int rows = kt::json::size(model()->rankList);
    // On a screen too low for bar and strip together the height would turn negative; it is held at
    // 0 instead.
    const engine::Size view(f.w - 5, std::max(0.f, top - bottom));
    list = MyScrollView::create(view, nullptr);
    list->setName("rankList");
    list->setPosition(5, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->itemExtent = 1.05f * c;
    list->itemTotal = rows;
    list->setIsSwallowTouch(false);
    listNode->addChild(list);
    for (int i = 0; i < rows; ++i) {
        engine::Node* cell = makeCell(i);
        // Cells are anchored at their lower left corner. With a cell height of 40 and a view of
        // 300, row 0 stands at 254 and row 1 at 212: a margin of 6 above the first row, then steps
        // of 42, the same 1.05 as itemExtent.
        cell->setPosition(0, view.height - 1.15f * c - 1.05f * c * static_cast<float>(i));
        list->addChild(cell);
    }
}

engine::Node* WorldWarPVPRank::makeCell(int row) {
    const Json::Value& r = element(model()->rankList, row);
    engine::Sprite* cell = engine::Sprite::create();
    cell->setName(TMFormat("row%d", row));
    cell->setAnchorPoint(engine::Vec2(0, 0));
    engine::Sprite* bg = frameSprite("MW_cellbg.png");
    bg->setScaleX(1.15f);
    bg->setAnchorPoint(engine::Vec2(0, 0));
    cell->addChild(bg);
    // The size is that of the unscaled background, while the picture is drawn 1.15 times as wide.
    // Whatever is placed from the right edge has to apply the 1.15 itself, as the score icon below
    // does.
    cell->setContentSize(bg->getContentSize());
    const float cy = bg->getContentSize().height / 2;
    if (row < kPictureRanks) {
        engine::Sprite* mark = frameSprite(TMFormat("MW_%iming.png", row + 1).c_str());
        mark->setName("place");
        mark->setPosition(30, cy);
        cell->addChild(mark);
    } else {
        engine::LabelTTF* mark = stroke(std::to_string(row + 1), 14.4f);
        mark->setName("place");
        mark->setPosition(30, cy);
        cell->addChild(mark);
    }
    engine::LabelTTF* name =
        stroke(TMFormat("%s %s", ReturnWorldWarPVPData::getServerId(kt::json::stringAt(r, "serverName")).c_str(),
                        kt::json::stringAt(r, "name").c_str()),
               14.4f);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(70, cy);
    cell->addChild(name);
    engine::Sprite* icon = engine::Sprite::create("worldWarRank_icon.png");
    const float right = 1.15f * bg->getContentSize().width - 60;
    icon->setPosition(right, cy);
    cell->addChild(icon);
    engine::LabelTTF* score = stroke(TMFormat("%i", intAt(r, "score")), 12);
    score->setName("score");
    score->setAnchorPoint(engine::Vec2(0, 0.5f));
    score->setPosition(right + icon->getContentSize().width / 2 + 6, cy);
    cell->addChild(score);
    return cell;
}

// ---- score shop -----------------------------------------------------------------------

bool WorldWarPVPShop::init() {
    // The board and the score bar must exist before drawShop, which hangs the list under the board
    // and makes the bar visible. Until then the bar is hidden.
    if (!KTLayer::init()) return false;
    for (const char* sheet : {"TP/VIP.plist", "TP/BX.plist", "TP/NuclearWar.plist"}) use(sheet);
    const Frame f = frame();
    engine::Sprite* bg = frameSprite("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(f.w / 2, 1);
    addChild(bg, 0);
    board = frameSprite("vip_mubutai.png");
    board->setAnchorPoint(engine::Vec2(0.5f, 1));
    board->setPosition(f.w / 2, f.h - f.noticeH - 15);
    addChild(board, 2);
    const float boardBottom = board->getPositionY() - board->getContentSize().height;
    scoreBar = frameSprite("nuclearwarScoreBg.png");
    scoreBar->setName("scoreBar");
    scoreBar->setAnchorPoint(engine::Vec2(1, 0.5f));
    scoreBar->setPosition(f.w, boardBottom - scoreBar->getContentSize().height / 2);
    scoreBar->setVisible(false);
    addChild(scoreBar, 2);
    const engine::Size bs = scoreBar->getContentSize();
    scoreCaption = BoFont::createStroke(kt::raids::tip(kTipScoreCaption).c_str(), kFont, 14, kWhite, 1, kBlack);
    scoreCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    scoreCaption->setPosition(0.15f * bs.width, bs.height / 2);
    scoreBar->addChild(scoreCaption);
    scoreLabel = engine::LabelTTF::create("0", kFont, 13);
    scoreLabel->setName("score");
    scoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The number starts where the caption ends, so the caption needs its final text before this
    // line measures it.
    scoreLabel->setPosition(scoreCaption->getPositionX() + scoreCaption->getContentSize().width, bs.height / 2);
    scoreBar->addChild(scoreLabel);
    engine::Sprite* curtainSprite = frameSprite("vip_mubu.png");
    curtainSprite->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainSprite->setPosition(f.w / 2, f.h - f.noticeH);
    addChild(curtainSprite, 3);
    engine::Sprite* title = frameSprite("rjdz_renjiedazhan.png");
    title->setRotation(-5);
    title->setPosition(f.w / 2, board->getPositionY() - board->getContentSize().height / 2);
    addChild(title, 3);
    _drawCloseBtn();
    drawShop();
    return true;
}

void WorldWarPVPShop::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kNuclearWarScoreRead, this, &WorldWarPVPShop::updateScore);
}

void WorldWarPVPShop::onExit() {
    // Takes back exactly the registration made in onEnter, so no score message reaches the shop
    // once it has left the stage.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kNuclearWarScoreRead, this, &WorldWarPVPShop::updateScore);
    KTLayer::onExit();
}

void WorldWarPVPShop::AlertViewButtDown(MyAlertView* alert) {
    // Closes the shop after button 0 of the alert opened by buyBtnDown; another button or another
    // alert leaves it open.
    if (alert && alert->pressedTag == 0 && alert->alertTag == kNoScoreTag) onClose();
}

// The message's object is ignored: the score is read from the shared model, which lets drawShop
// call this directly as well.
void WorldWarPVPShop::updateScore(engine::Object*) {
    if (scoreLabel) scoreLabel->setString(TMFormat("%d", shopModel()->score));
}

// Replaces the list with one built from the present shopRows and ends with updateScore, so the
// number shown agrees with the model after a redraw too.
void WorldWarPVPShop::drawShop() {
    scoreBar->setVisible(true);
    if (listNode) listNode->removeFromParentAndCleanup(true);
    listNode = engine::Node::create();
    addChild(listNode, 1);
    const Frame f = frame();
    const float top = board->getPositionY() - board->getContentSize().height;
    const float bottom = f.bottom.y + f.bottomH;
    const engine::Size view(f.w - 22, std::max(0.f, top - bottom));
    const float c = engine::Sprite::sizeOfFrame("bx_wenzitiao.png").height;
    const int rows = kt::json::size(shopModel()->shopRows);
    list = MyScrollView::create(view, nullptr);
    list->setName("shopList");
    list->setPosition(22, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->itemExtent = 1.25f * c;
    list->itemTotal = rows;
    list->setIsSwallowTouch(false);
    listNode->addChild(list);
    // The list's own area in this layer's coordinates, with the same origin and size as the view
    // above; it goes to each row as it is made.
    const engine::Rect viewRect(22, bottom, view.width, view.height);
    for (int i = 0; i < rows; ++i) {
        engine::Node* cell = makeCell(i, viewRect);
        // With a row height of 40 the step is 50, so in a view 400 high the rows stand at 350,
        // 300, 250 and so on, the first one ending below the top edge.
        cell->setPosition(0, view.height - 1.25f * c * static_cast<float>(i + 1));
        list->addChild(cell);
    }
    updateScore();
}

engine::Node* WorldWarPVPShop::makeCell(int row, const engine::Rect& viewRect) {
    return kt::scoreshop::makeRow(row, viewRect, this, engine::selector(&WorldWarPVPShop::buyBtnDown),
                                  getTouchPriority());
}

// The sender's tag is the row number, checked against the present shopRows since the list may have
// been drawn from an earlier state. A score equal to the price is enough: 100 points buy a row
// priced 100, 99 open the alert. The request carries the row's place in shopRows, so that order
// has to match the server's. No points are taken off here; the label changes when the score
// message arrives.
void WorldWarPVPShop::buyBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int row = node->getTag();
    if (row < 0 || row >= kt::json::size(shopModel()->shopRows)) return;
    if (shopModel()->score >= intAt(element(shopModel()->shopRows, row), "price")) {
        KTServerProtocol::sendProtocol_3d(row);
        return;
    }
    MyAlertView::openMyAlertView(kNoScoreTag, kt::raids::tip(kTipNoScore).c_str(), this, "sure", "cancel");
}
