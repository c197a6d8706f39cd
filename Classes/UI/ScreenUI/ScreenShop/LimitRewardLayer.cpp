/*
 * Builds a scrolling list of reward tiers from the shared ReturnLimitTimeRewardData and runs a
 * one-second countdown above it. init lays out the header from the top down, then calls makeCell
 * once per tier; makeCell judges the tier against the recharged amounts and notes the first
 * unreached one in firstUnreached, which init then uses to scroll. Tiers are judged only while the
 * screen is being built; after that the tick changes just the clock, until the time has passed and
 * it closes the layer.
 */
#include "Classes/UI/ScreenUI/ScreenShop/LimitRewardLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"

namespace {

using kt::json::element;
using kt::json::intAt;

constexpr const char* kNumberFont = "buld_huangsezi.fnt";
constexpr int kSingle = 0;
constexpr int kCumulative = 1;

ReturnLimitTimeRewardData* model() { return ReturnLimitTimeRewardData::shared(); }

// How a cell is dressed for its number of things; both offsets are measured down from the cell's
// top edge, to the banner and to the first row of things.
struct CellLook {
    const char* background;
    float bannerOffset;
    float firstRow;
};
// Things stand three to a row, so up to 3 need one row and 4 to 6 need two: 5 things take
// xs_zhongkuang1.png, with the first row 95 below the top.
CellLook lookFor(int things) {
    if (things < 4) return {"xs_zhongkuang.png", 30, 90};
    if (things <= 6) return {"xs_zhongkuang1.png", 35, 95};
    return {"xs_zhongkuang2.png", 40, 100};
}

}  // namespace

LimitRewardLayer* LimitRewardLayer::create() { return engine::createAutoreleased<LimitRewardLayer>(); }

LimitRewardLayer::~LimitRewardLayer() = default;

bool LimitRewardLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/XinShouLiBao.plist");
    use("TP/LimitReward.plist");
    _drawRedBg(true);
    _drawCloseBtn();
    // Has to be reset before the cells are made, as makeCell fills it only while it is negative.
    firstUnreached = -1;
    const Frame f = frame();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xs_xianshidajiang.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(f.w * 0.5f, f.h - 0.8f * f.noticeH);
    addChild(title, 4);
    engine::Sprite* note = engine::Sprite::createWithSpriteFrameName("xs_jianglifayouxiang.png");
    note->setAnchorPoint(engine::Vec2(0.5f, 1));
    note->setPosition(f.w * 0.5f, title->getPositionY() - 0.8f * title->getContentSize().height);
    addChild(note);
    board = engine::Sprite::createWithSpriteFrameName("xs_jishiqi.png");
    board->setAnchorPoint(engine::Vec2(0.5f, 1));
    board->setPosition(f.w * 0.5f, note->getPositionY() - note->getContentSize().height);
    addChild(board);
    endTime = intAt(model()->base, "end_time");
    const int seconds = ReturnBaseData::instance()->getCountDownSeconds(endTime);
    if (seconds > 0) {
        clock.hours = kt::topup::clockPart(board, 0.39f, 0.55f, "");
        clock.minutes = kt::topup::clockPart(board, 0.53f, 0.55f, "");
        clock.seconds = kt::topup::clockPart(board, 0.65f, 0.55f, "");
        clock.show(seconds);
    }
    // Ticks without numbers too: a screen opened after the end closes on its first tick.
    schedule(engine::selector(&LimitRewardLayer::updateCountDownLabel), 1.0f);
    kt::topup::clockPart(board, 0.47f, 0.56f, ":");
    kt::topup::clockPart(board, 0.59f, 0.56f, ":");

    const int n = kt::json::size(model()->tiers);
    const float boardBottom = board->getPositionY() - board->getContentSize().height;
    const engine::Size view(f.w, boardBottom - f.bottomH);
    // Made before the cells, since makeCell asks scrollView for its rectangle.
    scrollView = kt::topup::makeTierList(view, engine::Vec2(0, f.bottom.y + 0.5f * f.bottomH), n, this);
    addChild(scrollView, 1);
    float stacked = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = makeCell(i);
        const engine::Size cs = cell->getContentSize();
        cell->setPosition(0.01f * view.width, view.height - cs.height - stacked);
        scrollView->addChild(cell);
        stacked += cs.height;
    }
    // Cells can differ in height with their number of things, so the extent is their average:
    // heights of 150, 150 and 210 give 170. With no tiers the division by zero is skipped.
    if (n > 0) scrollView->itemExtent = stacked / n;
    // 0 and -1 both need no scrolling: the first cell is at the top already, or no tier was found
    // unreached.
    if (firstUnreached > 0) {
        // The heights of the cells above the first unreached one.
        float above = 0;
        for (int i = 0; i < firstUnreached; ++i) above += cells[static_cast<size_t>(i)]->getContentSize().height;
        scrollView->setContentOffset(engine::Vec2(0, above), false);
    }
    return true;
}

void LimitRewardLayer::updateCountDownLabel(float) {
    const int a = ReturnBaseData::instance()->getCountDownSeconds(endTime);
    // At exactly 0 the clock is still shown; only a negative rest ends the activity.
    if (a < 0) {
        unschedule(engine::selector(&LimitRewardLayer::updateCountDownLabel));
        model()->set_activityStatus(false);
        // onClose may drop the last reference to this layer; self keeps it alive until the method
        // returns.
        const engine::RefPtr<LimitRewardLayer> self(this);
        onClose();
        return;
    }
    clock.show(a);
}

engine::Node* LimitRewardLayer::makeCell(int index) {
    const Json::Value& tier = element(model()->tiers, index);
    const Json::Value& items = kt::json::member(tier, "reward_item");
    const int k = kt::json::size(items);
    const CellLook look = lookFor(k);
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(look.background);
    const engine::Size C = cell->getContentSize();
    const int type = intAt(tier, "reward_type");
    const int need = intAt(tier, "reward_needNum");
    engine::Sprite* banner = nullptr;
    // A tier of another type gets no banner and so no silver or gold either, as both hang on it;
    // it also never becomes firstUnreached.
    if (type == kSingle || type == kCumulative) {
        // A cumulative tier counts what is still missing: a need of 500 with 320 recharged leaves
        // 180, which the banner shows, while 500 recharged leaves 0 and counts as reached. A
        // single tier compares the largest single top-up with the need and shows the whole need,
        // as smaller top-ups do not add up.
        const int missing = type == kSingle ? 0 : need - intAt(model()->base, "multipleRecharged");
        const bool reached = type == kSingle ? intAt(model()->base, "singleMaxRecharged") >= need : !(missing >= 1);
        banner = engine::Sprite::createWithSpriteFrameName(reached           ? "xs_yifayouxiang.png"
                                                           : type == kSingle ? "xs_huodongdanbichongzhi.png"
                                                                             : "xs_huodongzaichongzhi.png");
        banner->setPosition(0.5f * C.width, C.height - look.bannerOffset);
        cell->addChild(banner);
        const engine::Size B = banner->getContentSize();
        if (!reached) {
            engine::LabelBMFont* amount =
                engine::LabelBMFont::create(std::to_string(type == kSingle ? need : missing), kNumberFont);
            amount->setScale(0.8f);
            amount->setPosition((type == kSingle ? 0.35f : 0.32f) * B.width, 0.5f * B.height);
            banner->addChild(amount);
            if (firstUnreached < 0) firstUnreached = index;
        }
        if (intAt(tier, "reward_silver") > 0) {
            engine::LabelTTF* silver =
                UIFactory::createIconWithValue("common_silver.png", intAt(tier, "reward_silver"));
            silver->setAnchorPoint(engine::Vec2(0.5f, 1));
            silver->setPosition(0.2f * B.width, -5);
            banner->addChild(silver);
        }
        if (intAt(tier, "reward_gold") > 0) {
            engine::LabelTTF* gold = UIFactory::createIconWithValue("common_gold.png", intAt(tier, "reward_gold"));
            gold->setAnchorPoint(engine::Vec2(0.5f, 1));
            gold->setPosition(0.8f * B.width, -5);
            banner->addChild(gold);
        }
    }
    const engine::Rect inside = scrollView->getRect();
    for (int j = 0; j < k; ++j) {
        const Json::Value& pair = element(items, j);
        PageOfCard* face = kt::topup::makeTierThing(pair);
        if (!face) continue;
        // Thing 4 stands in the second row, middle column, 80 below the first row. A skipped thing
        // leaves its place empty, because j goes on counting.
        face->setPosition(0.23f * C.width + (j % 3) * (0.8f * C.width / 3), C.height - look.firstRow - 80.f * (j / 3));
        cell->addChild(face, 1);
        kt::topup::addThingButton(cell, face, kt::json::toInt(element(pair, 0)), getTouchPriority(), this,
                                  engine::selector(&LimitRewardLayer::showHeroRewad), inside);
    }
    // Pushed once per call, so cells and banners share the tier's index, which init relies on when
    // it sums the heights.
    cells.push_back(cell);
    banners.push_back(banner);
    return cell;
}

void LimitRewardLayer::showHeroRewad(engine::Object* sender) { kt::topup::showThing(sender); }
