/*
 * Builds the screen in init from the shared model, working downwards: title, note, clock board and
 * the two totals are each placed from the edge of what stands above, and the tier list gets the
 * height that remains. makeCell turns one tier into a cell and judges it by the same progress
 * numbers that the totals show. It also reads scrollView, so the list has to exist before the
 * first cell is made. The countdown runs on the model's secondsLeft; the layer keeps no copy of
 * it.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ContinueChargeLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"

namespace {

using kt::json::element;
using kt::json::intAt;

constexpr const char* kNumberFont = "buld_huangsezi.fnt";

ReturnContineChargeData* model() { return ReturnContineChargeData::shared(); }

engine::LabelBMFont* number(int value, float scale) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(std::to_string(value), kNumberFont);
    label->setScale(scale);
    return label;
}

}  // namespace

ContinueChargeLayer* ContinueChargeLayer::create() { return engine::createAutoreleased<ContinueChargeLayer>(); }

ContinueChargeLayer::~ContinueChargeLayer() = default;

bool ContinueChargeLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/XinShouLiBao.plist");
    use("TP/LimitReward.plist");
    _drawRedBg(true);
    const Frame f = frame();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lcyl_lianchongyouli.png");
    // Title, note and board are anchored at their top edge, so y minus height is the bottom edge
    // from which the next one is placed. A title at y 700 and 60 high puts the note's top at 640.
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(f.w * 0.5f, f.h - 0.78f * title->getContentSize().height);
    addChild(title, 4);
    _drawCloseBtn();
    engine::Sprite* note = engine::Sprite::createWithSpriteFrameName("xs_jianglifayouxiang.png");
    note->setAnchorPoint(engine::Vec2(0.5f, 1));
    note->setPosition(f.w * 0.5f, title->getPositionY() - title->getContentSize().height);
    addChild(note);
    board = engine::Sprite::createWithSpriteFrameName("lcyl_biao.png");
    board->setAnchorPoint(engine::Vec2(0.5f, 1));
    board->setPosition(f.w * 0.5f, note->getPositionY() - note->getContentSize().height + 10);
    addChild(board);
    const int seconds = model()->secondsLeft;
    // With no time left the clock parts are not made and the timer is not started, so
    // updateCountDownLabel is never scheduled without parts to write to. The two colons are drawn
    // either way.
    if (seconds > 0) {
        clock.hours = kt::topup::clockPart(board, 0.25f, 0.5f, "");
        clock.minutes = kt::topup::clockPart(board, 0.53f, 0.5f, "");
        clock.seconds = kt::topup::clockPart(board, 0.8f, 0.5f, "");
        clock.show(seconds);
        schedule(engine::selector(&ContinueChargeLayer::updateCountDownLabel), 1.0f);
    }
    kt::topup::clockPart(board, 0.41f, 0.56f, ":");
    kt::topup::clockPart(board, 0.66f, 0.56f, ":");

    const float boardBottom = board->getPositionY() - board->getContentSize().height;
    amountBox = engine::Sprite::createWithSpriteFrameName("lcyl_yichongzhi.png");
    const engine::Size ab = amountBox->getContentSize();
    // The two boxes are placed by their centre, hence the half heights here and in dayBottom. The
    // added 5 lets them overlap the board's lower edge a little.
    amountBox->setPosition(f.w * 0.25f, boardBottom - 0.5f * ab.height + 5);
    addChild(amountBox);
    engine::LabelBMFont* amount = number(intAt(model()->progress, "curChargeNum"), 0.8f);
    amount->setPosition(ab.width / 2, ab.height / 2);
    amountBox->addChild(amount);
    dayBox = engine::Sprite::createWithSpriteFrameName("lcyl_yichongzhitian.png");
    const engine::Size db = dayBox->getContentSize();
    dayBox->setPosition(f.w * 0.75f, amountBox->getPositionY());
    addChild(dayBox);
    engine::LabelBMFont* days = number(intAt(model()->progress, "curChargeDay"), 0.8f);
    days->setPosition(0.64f * db.width, 0.5f * db.height);
    dayBox->addChild(days);
    const float dayBottom = dayBox->getPositionY() - 0.5f * db.height;
    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("sdsj_fengexian.png");
    divider->setPosition(f.w * 0.5f, dayBottom - 4);
    addChild(divider, 10);

    const int n = kt::json::size(model()->tiers);
    // The list takes the height between the totals and the bottom bar: dayBottom 500 and bottomH
    // 100 leave 397.
    const engine::Size view(f.w, dayBottom - f.bottomH - 3);
    scrollView = kt::topup::makeTierList(view, engine::Vec2(0, f.bottom.y + 0.5f * f.bottomH), n, this);
    addChild(scrollView, 1);
    // Cells differ in height, so the height used so far is summed instead of multiplied. In a view
    // 400 high, cells of 100 and 150 land at y 296 and 136, which leaves a gap of 10 between them.
    float stacked = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = makeCell(i);
        const engine::Size cs = cell->getContentSize();
        cell->setPosition((f.w - cs.width) / 2, view.height - cs.height - stacked - 4);
        scrollView->addChild(cell);
        stacked += cs.height + 10;
    }
    // The extent is the average height with its gap, so n times itemExtent equals the real length
    // of the list: heights 100 and 150 give 270 / 2 = 135. The test avoids a division by zero when
    // there are no tiers.
    if (n > 0) scrollView->itemExtent = stacked / n;
    return true;
}

void ContinueChargeLayer::updateCountDownLabel(float) {
    const int a = model()->secondsLeft;
    // With 1 second left a tick shows 0, and the tick after that closes the screen. A negative
    // value is set back to 0 on the way.
    if (a < 1) {
        model()->secondsLeft = 0;
        // The timer is stopped before closing so that no further tick can call onClose again. The
        // reference below keeps the layer alive until the method returns.
        unschedule(engine::selector(&ContinueChargeLayer::updateCountDownLabel));
        const engine::RefPtr<ContinueChargeLayer> self(this);
        onClose();
        return;
    }
    model()->secondsLeft = a - 1;
    clock.show(a - 1);
}

// Makes the cell for one tier and appends it and its banner to the two lists, so it has to be
// called once per tier and in tier order. The caller sets the position.
engine::Node* ContinueChargeLayer::makeCell(int index) {
    const Json::Value& tier = element(model()->tiers, index);
    const Json::Value& items = kt::json::member(tier, "reward_item");
    const int k = kt::json::size(items);
    // The things stand in rows of three, and the background grows with the rows: 3 things use the
    // first picture, 4 to 6 the second, 7 or more the third.
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(k < 4    ? "lcyl_3tu.png"
                                                                     : k <= 6 ? "lcyl_6tu.png"
                                                                              : "lcyl_9tu.png");
    const engine::Size C = cell->getContentSize();
    const int days = intAt(model()->progress, "curChargeDay");
    const int amount = intAt(model()->progress, "curChargeNum");
    const int needDay = intAt(tier, "reward_needDay");
    const int needNum = intAt(tier, "reward_needNum");
    const bool withAmount = intAt(tier, "reward_type") == 1;
    // A tier of type 1 needs both the days and the amount, the others only the days. With 3 days
    // and 400 topped up, a tier asking for 3 days and 500 is not reached as type 1, but is reached
    // as another type.
    const bool reached = days >= needDay && (!withAmount || amount >= needNum);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(reached      ? "lcyl_jiangpinfasong.png"
                                                                       : withAmount ? "lcyl_chongzhitianshulingqu.png"
                                                                                    : "lcyl_hengfu.png");
    banner->setPosition(0.5f * C.width, C.height - 24);
    cell->addChild(banner);
    const engine::Size B = banner->getContentSize();
    if (!reached) {
        engine::LabelBMFont* day = number(needDay, 0.7f);
        day->setPosition(0.7f * B.width, 0.65f * B.height + 3);
        banner->addChild(day);
        if (withAmount) {
            engine::LabelBMFont* need = number(needNum, 0.7f);
            const float w = need->getContentSize().width * 0.7f;
            // The content width ignores the scale, so it is multiplied by 0.7 to get the width on
            // screen. A number 100 wide would take 70; it is scaled to 0.6 instead and takes
            // exactly 60.
            if (w > 60) need->setScale(60 / need->getContentSize().width);
            need->setPosition(0.47f * B.width, 0.6f * B.height - 5);
            banner->addChild(need);
        }
    }
    bool icons = false;
    if (intAt(tier, "reward_silver") >= 1) {
        engine::LabelTTF* silver = UIFactory::createIconWithValue("common_silver.png", intAt(tier, "reward_silver"));
        silver->setAnchorPoint(engine::Vec2(0.5f, 1));
        silver->setPosition(0.3f * B.width, 10);
        banner->addChild(silver);
        icons = true;
    }
    if (intAt(tier, "reward_gold") > 0) {
        engine::LabelTTF* gold = UIFactory::createIconWithValue("common_gold.png", intAt(tier, "reward_gold"));
        gold->setAnchorPoint(engine::Vec2(0.5f, 1));
        gold->setPosition(0.7f * B.width, 10);
        banner->addChild(gold);
        icons = true;
    }
    // Distance from the cell's top to the first row of things, 10 more when a silver or gold line
    // hangs below the banner.
    const float D = icons ? 90 : 80;
    const engine::Rect inside = scrollView->getRect();
    for (int j = 0; j < k; ++j) {
        const Json::Value& pair = element(items, j);
        PageOfCard* face = kt::topup::makeTierThing(pair);
        // The position follows j and not the number of things drawn, so a thing without a face
        // leaves its place empty.
        if (!face) continue;
        // Index 4 is column 1 of row 1: x is 0.48 of the cell's width, and y is 75 below the first
        // row.
        face->setPosition(0.18f * C.width + (j % 3) * (0.9f * C.width / 3), C.height - D - 75.f * (j / 3));
        cell->addChild(face, 1);
        kt::topup::addThingButton(cell, face, kt::json::toInt(element(pair, 0)), getTouchPriority(), this,
                                  engine::selector(&ContinueChargeLayer::showHeroRewad), inside);
    }
    cells.push_back(cell);
    banners.push_back(banner);
    return cell;
}

void ContinueChargeLayer::showHeroRewad(engine::Object* sender) { kt::topup::showThing(sender); }
