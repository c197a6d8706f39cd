/*
 * Draws the offers of the score exchange as list rows, and the rules of that exchange as a popup
 * of sections. A row copies its offer into record when it is built, and buttDown checks the price
 * and sends the request from that copy, so the row must be rebuilt through initCell after the
 * offers change. The popup creates its scroller first and then its sections in table order,
 * because a section places itself below the previous one found in the popup's cells list. Each
 * finished section also resets the scroller's item extent.
 */
#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipPrice = 51350;
constexpr int kTipNoScore = 50300;
constexpr int kTipRankHeader = 51384;
constexpr int kSilver = 2;

ReturnKeltoItemListData* exchange() { return ReturnKeltoItemListData::shared(); }

// The thing kind of an offer's "type": a hero card, an item, or equipment.
int thingKind(int type) { return type == 0 ? 2 : type == 1 ? 4 : 0; }

// The price tip's size marks are 9 points, too small on a row: they are raised to 12.
// Only the size marks change (a 9 in the words stays as it is).
std::string priceTemplate() {
    std::string text = kt::raids::tip(kTipPrice);
    TMStringReplace(text, "|9}", "|12}");
    return text;
}

}  // namespace

// ---- a row ---------------------------------------------------------------------------------

KTItemExchangeListCell* KTItemExchangeListCell::create(int index) {
    auto* cell = new KTItemExchangeListCell();
    // The cell is not yet in the autorelease pool here, so a failed one has to be deleted by hand.
    if (!cell->init(index)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool KTItemExchangeListCell::init(int index) {
    if (!engine::Layer::init()) return false;
    content = engine::Node::create();
    addChild(content);
    initCell(index);
    return true;
}

void KTItemExchangeListCell::initCell(int index) {
    // Empties the node but keeps it, so the row can be rebuilt any number of times. buyButton went
    // with the old children and is cleared before anything can use it.
    content->removeAllChildrenWithCleanup(true);
    buyButton = nullptr;
    cellIndex = index;
    record = element(exchange()->itemExchangeData, index);

    bar = engine::Sprite::createWithSpriteFrameName(kt::raids::kRowBar);
    const engine::Size bs = bar->getContentSize();
    const float width = kt::raids::hubList() ? kt::raids::hubList()->getViewSize().width : bs.width;
    const float y = kt::raids::rowCentre(index, bs.height);
    bar->setPosition(width / 2, y);
    content->addChild(bar);
    const float left = bar->getPositionX() - bs.width / 2;

    const int kind = thingKind(intAt(record, "type"));
    const int thing = intAt(record, "index");
    const int buyTimes = intAt(record, "buyTimes");
    const int bought = intAt(record, "hadBuyTimes");
    // Fallback for a row without a picture: the text starts one bar height in from the left edge.
    // A picture 100 wide is centred at left + 60 and moves the text to left + 120, which leaves a
    // gap of 10.
    float textX = left + bs.height;
    if (PageOfCard* face = PageOfCard::create(kind, 2, Json::Value(), false, thing, false, 0, -2, true, false, -1, 0)) {
        face->setPosition(left + 0.6f * face->getContentSize().width, y);
        content->addChild(face);
        textX = face->getPositionX() + 0.6f * face->getContentSize().width;
        // A limit of 0 means unlimited: no counter is drawn, and the button below is not greyed.
        if (buyTimes != 0) {
            engine::LabelTTF* times =
                BoFont::create(TMFormat("%i/%i", bought, buyTimes).c_str(), kt::raids::kFont, 15.6f, kt::raids::kBlack);
            times->setName("times");
            times->setPosition(face->getPositionX(), y - 0.5f * face->getContentSize().height - 8);
            content->addChild(times);
        }
    }
    engine::LabelTTF* name = BoFont::create(KTStatic::shared()->getCardJsonByString(kind, thing, "name").c_str(),
                                            kt::raids::kFont, 22.5f, kt::raids::kBrown);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(textX, y + bs.height / 5);
    content->addChild(name);
    engine::LabelBMFont* count =
        engine::LabelBMFont::create(TMFormat("x%i", intAt(record, "count")), kt::raids::kYellowDigits);
    count->setName("count");
    count->setAnchorPoint(engine::Vec2(0, 0.5f));
    count->setPosition(textX + name->getContentSize().width + 4, name->getPositionY());
    content->addChild(count);
    const float screenW = GameLayer::instance()->winSize.width;
    // The two values fill the tip's places in this order, score before silver; swapping them would
    // show the wrong price.
    TMComplexLabel* price = TMComplexLabel::labelTTFWithText(
        priceTemplate(), kt::raids::kFont, 12, 0.6f * screenW, engine::Color3B(176, 0, 0), "normal", 0,
        {std::to_string(intAt(record, "needScore")), std::to_string(intAt(record, "needSilver"))});
    price->setName("price");
    price->setPosition(textX, y - 4);
    content->addChild(price);

    buyButton = TMButton::buttonWithSpriteName("exchangeButt.png", 0, this,
                                               engine::selector(&KTItemExchangeListCell::buttDown), 0.9f);
    buyButton->setName("buy");
    const engine::Size cs = buyButton->getContentSize();
    buyButton->setPosition(left + bs.width - cs.width / 2 - 4, y);
    // Lets a touch that starts on the button go on to what lies under it, so the list can still be
    // dragged from there.
    buyButton->setIsSwallowTouch(false);
    buyButton->setConditionalTouchRect(kt::raids::rowTouchRect());
    content->addChild(buyButton);
    // With a limit of 3, 2 purchases leave the button live and 3 turn it off; the test is >= so
    // that a count above the limit is caught too.
    if (buyTimes != 0 && bought >= buyTimes) {
        buyButton->setGrayScale(true, true);
        buyButton->setTouchEnabled(false);
    }
}

void KTItemExchangeListCell::buttDown(engine::Object*) {
    ReturnBaseData* player = ReturnBaseData::instance();
    // Score is checked before silver, so a player short of both sees the score toast alone.
    if (player->getscore() < intAt(record, "needScore")) {
        kt::raids::toastTip(kTipNoScore);
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(kSilver, intAt(record, "needSilver"))) return;
    // The row's position is stored before the request goes out, while the request carries the
    // offer's id, which need not equal the position.
    exchange()->set_updateCellId(cellIndex);
    KTServerProtocol::sendProtocol_xe(intAt(record, "id"));
}

// ---- the rules popup --------------------------------------------------------------------------

KTExchangeIntroduce* KTExchangeIntroduce::create() {
    auto* popup = new KTExchangeIntroduce();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTExchangeIntroduce::init() {
    if (!KTPopup::init(2)) return false;
    use("TP/Strategy.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    const engine::Size ps = panel ? panel->getContentSize() : win;
    const float panelTop = win.height / 2 + ps.height / 2;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("fight_exchangeTitle.png");
    title->setPosition(win.width / 2, panelTop - title->getContentSize().height / 2);
    addChild(title, 2);

    // The view runs from 5% of the panel's height above its lower edge up to the title's lower
    // edge. In a window 960 high with a panel of 600 and a title of 60, bottom is 210, top is 720
    // and the view is 510 high.
    const float bottom = win.height / 2 - 0.45f * ps.height;
    const float top = title->getPositionY() - title->getContentSize().height / 2;
    scroll = MyScrollView::create(engine::Size(win.width, std::max(0.f, top - bottom)), nullptr);
    scroll->setName("rules");
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    scroll->setPosition(0, bottom);
    scroll->setContentOffset(engine::Vec2(0, 0), false);
    scroll->itemExtent = 100;
    const Json::Value& sections = KTStatic::shared()->table(KTTable::ExchangeInfor);
    scroll->itemTotal = kt::json::size(sections);
    addChild(scroll, 2);
    // Order matters: section i reads the end position of cells[i - 1], so each cell is stored
    // before the next one is created.
    for (int i = 0; i < kt::json::size(sections); ++i) {
        KTExchangeCell* cell = KTExchangeCell::create(i, this);
        if (!cell) continue;
        scroll->addChild(cell, 0, i);
        cells.emplace_back(cell);
    }
    return true;
}

// ---- a section of the rules -------------------------------------------------------------------

KTExchangeCell* KTExchangeCell::create(int section, KTExchangeIntroduce* popup) {
    auto* cell = new KTExchangeCell();
    if (!cell->init(section, popup)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool KTExchangeCell::init(int section, KTExchangeIntroduce* popup) {
    if (!engine::Layer::init() || !popup || !popup->scroll) return false;
    MyScrollView* scroll = popup->scroll;
    const float viewH = scroll->getViewSize().height;
    const float screenW = GameLayer::instance()->winSize.width;
    const Json::Value& data = element(KTStatic::shared()->table(KTTable::ExchangeInfor), section);

    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName("gl_xiaobiaoti.png");
    const engine::Size hs = head->getContentSize();
    // The cell itself is not moved here; its children carry coordinates of the whole list. The
    // first section starts at the top of the view, a later one 25 below the previous section's
    // finalPos, so y can go below zero.
    float headTop = viewH;
    if (section > 0 && section - 1 < static_cast<int>(popup->cells.size())) {
        if (auto* before = dynamic_cast<KTExchangeCell*>(popup->cells[section - 1].get()))
            headTop = before->finalPos.y - 25;
    }
    head->setAnchorPoint(engine::Vec2(0, 1));
    head->setPosition(10, headTop);
    addChild(head);
    engine::LabelTTF* caption = BoFont::createStroke(kt::json::stringAt(data, "title").c_str(), kt::raids::kFont, 13.2f,
                                                     kt::raids::kWhite, 1, kt::raids::kBlack);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(20, headTop - hs.height / 2);
    addChild(caption);
    lastPos = engine::Vec2(10, headTop - hs.height);

    const Json::Value& tips = member(data, "tips");
    if (section == 0) {
        // Each paragraph is followed by a gap of its own height: with top 500 and a height of 30,
        // the text ends at 470 and the next starts at 440. lastPos keeps the end of the text,
        // without the gap.
        float top = lastPos.y;
        for (int k = 0; k < kt::json::size(tips); ++k) {
            TMComplexLabel* text =
                TMComplexLabel::labelTTFWithText(kt::json::stringAt(element(tips, k), "infor"), kt::raids::kFont, 12,
                                                 0.7f * screenW, kt::raids::kBlack, "normal", 0, {});
            text->setPosition(20, top);
            addChild(text);
            const float h = text->getContentSize().height;
            lastPos = engine::Vec2(20, top - h);
            top -= 2 * h;
        }
    } else {
        float rowTop = lastPos.y;
        // Pass -1 draws the header row, so a table with no entries still gets one; entry is not
        // used in that pass.
        for (int k = -1; k < kt::json::size(tips); ++k) {
            engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("fight_exchangeBar.png");
            const engine::Size rs = row->getContentSize();
            row->setAnchorPoint(engine::Vec2(0, 1));
            row->setPosition(20, rowTop);
            addChild(row);
            const Json::Value& entry = element(tips, k);
            const std::string first = k < 0 ? "Rank" : TMFormat("%i", intAt(entry, "id"));
            const std::string second = k < 0 ? kt::raids::tip(kTipRankHeader) : kt::json::stringAt(entry, "infor");
            engine::LabelTTF* a = engine::LabelTTF::create(first, kt::raids::kFont, 12);
            a->setPosition(20 + 0.2f * rs.width, rowTop - rs.height / 2);
            a->setColor(kt::raids::kBlack);
            addChild(a);
            engine::LabelTTF* b = engine::LabelTTF::create(second, kt::raids::kFont, 12);
            b->setPosition(20 + 0.7f * rs.width, rowTop - rs.height / 2);
            b->setColor(kt::raids::kBlack);
            addChild(b);
            lastPos = engine::Vec2(20, rowTop - rs.height);
            // Rows overlap by 15% of their height: with rows 40 high, one at 500 is followed by
            // one at 466, while lastPos records the full lower edge, 460.
            rowTop -= 0.85f * rs.height;
        }
    }
    finalPos = lastPos;
    // Overwritten by each section, so the last one built, which reaches lowest, decides. With
    // viewH 500 and finalPos.y -700 this is |-700 - 1000| / 2 = 850.
    scroll->itemExtent = std::fabs(finalPos.y - 2 * viewH) / 2;
    return true;
}
