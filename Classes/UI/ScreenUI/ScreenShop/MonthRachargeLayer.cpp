/*
 * Draws the grid once in init and afterwards changes only states, covers, marks and labels through
 * updateUI. Cell i stands for day i + 1, and cellStates, cellButtons, greyCovers and claimedMarks
 * are parallel lists with that same index. updateUI derives the states from the shared ladder
 * data, at the end of init and at each kMonthlyDayClaimed message while the popup is on stage. A
 * tap reads the state: a claimable day sends a request, other days show their reward. The hero,
 * top-up and outside-tap paths all leave through onClose, which also takes the popup off the hub.
 */
#include "Classes/UI/ScreenUI/ScreenShop/MonthRachargeLayer.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

// Also serves as the number of rows when the milestone labels are placed, which works because
// kCells is 25; the literal 5s in that loop and in updateUI have to change with it.
constexpr int kColumns = 5;
constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kDateColour(62, 21, 30);

ReturnMonthRachargeData* ladder() { return ReturnMonthRachargeData::shared(); }

// The small picture of a reward thing: an item's or hero's picture id where it has one,
// a gem's picture, else the thing's own id.
std::string smallPicture(int id) {
    KTStatic* data = KTStatic::shared();
    char name[64];
    const int type = ReturnBaseData::getItemType(id);
    if (type == 9) {
        std::snprintf(name, sizeof name, "%s_small.png", data->getCardJsonByString(9, id, "imgpath").c_str());
        return name;
    }
    // A pid of 0 means there is no separate picture, so the id itself is used: id 1234 with pid 77
    // gives 77_small.png, with pid 0 it gives 1234_small.png.
    int picture = id;
    if (type == 0 || type == 1 || type == 4 || type == 33 || type == 2) {
        const int pid =
            kt::json::textToInt(kt::json::member(type == 2 ? data->getHeroJson(id) : data->getItemJson(id), "pid"));
        if (pid != 0) picture = pid;
    }
    std::snprintf(name, sizeof name, "%d_small.png", picture);
    return name;
}

engine::LabelTTF* stroked(const std::string& text) {
    return BoFont::createStroke(text.c_str(), kFont, 12, engine::Color3B::white(), 1, engine::Color3B::black());
}

}  // namespace

MonthRachargeLayer* MonthRachargeLayer::create() { return engine::createAutoreleased<MonthRachargeLayer>(); }

bool MonthRachargeLayer::init() {
    if (!KTLayer::init()) return false;
    setTouchEnabled(true);
    setTouchPriority(0);
    use("TP/MonthRecharge.plist");
    use("TP/EveryDayRewardImg.plist");
    // Hidden while the scale drops to 0, so that the popup does not show at full size before it
    // grows; it then overshoots to 1.1 and settles at 1.
    runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0), engine::Show::create(),
                                        engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1)}));
    const engine::Size win = GameLayer::instance()->winSize;
    engine::LayerColor* dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    // Waits out the 0.2 seconds of growth, then darkens while the popup overshoots.
    dimmer->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dimmer);
    panel = engine::Sprite::create("bg_yellow.png");
    panel->setPosition(win.width * 0.5f, win.height * 0.4f);
    addChild(panel, 1);
    const engine::Size P = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::create("dangyueleijichongzhi.png");
    title->setPosition(0.5f * P.width, P.height + 0.35f * title->getContentSize().height);
    panel->addChild(title);
    _drawCloseBtn();
    if (closeBtn) {
        closeBtn->setPosition(panel->getPositionX() + 0.5f * P.width - 0.6f * closeBtn->getContentSize().width,
                              panel->getPositionY() + 0.5f * P.height + 30);
    }
    engine::Sprite* deco = engine::Sprite::create("renzhebiao.png");
    deco->setAnchorPoint(engine::Vec2(0, 0));
    deco->setPosition(0.05f * P.width, 0.01f * P.height);
    panel->addChild(deco);
    engine::Sprite* thisMonth = engine::Sprite::create("benyuechongzhi.png");
    thisMonth->setPosition(0.58f * P.width, 0.12f * P.height);
    panel->addChild(thisMonth);
    engine::Sprite* monthly = engine::Sprite::create("meiyueqingling.png");
    monthly->setPosition(0.41f * P.width, 0.07f * P.height);
    panel->addChild(monthly);
    rechargeButton = TMButton::buttonWithSpriteFrameName(
        ReturnBaseData::instance()->getRechargeTimes() <= 0 ? "shouchongButt.png" : "chongzhiButt.png", 0, this,
        engine::selector(&MonthRachargeLayer::rechageBtnDown), 1);
    rechargeButton->setPosition(0.89f * P.width, 0.1f * P.height);
    rechargeButton->setScale(0.8f);
    panel->addChild(rechargeButton, 2);
    // The date comes from the server's seconds, not the device's clock, but localtime_r puts it in
    // the device's time zone. tm_mon counts from 0, so a month of 4 and a day of 7 give 5-7.
    const time_t seconds = static_cast<time_t>(ReturnBaseData::instance()->get_serverSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    std::snprintf(date, sizeof date, "%d-%d", local.tm_mon + 1, local.tm_mday);
    engine::LabelTTF* dateLabel = engine::LabelTTF::create(date, kFont, 12);
    dateLabel->setColor(kDateColour);
    dateLabel->setPosition(0.28f * P.width, 0.12f * P.height);
    panel->addChild(dateLabel);
    reachedLabel = engine::LabelTTF::create(std::to_string(intAt(ladder()->rewardsJson, "rdays")), kFont, 12);
    reachedLabel->setColor(kDateColour);
    reachedLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size ms = thisMonth->getContentSize();
    reachedLabel->setPosition(ms.width + 3, ms.height * 0.5f);
    thisMonth->addChild(reachedLabel);

    rewardPairs = ladder()->returnErgodicListMeta();
    // All 25 cells are made whatever the pairs hold: an id of 0 leaves out only the icon and its
    // stars, so the parallel lists stay complete.
    for (int i = 0; i < kCells; ++i) {
        const int c = i % kColumns, r = i / kColumns;
        cellStates.push_back(kUnreached);
        TMButton* cell =
            TMButton::buttonWith2SpriteFrameName("monthRachargeKuang.png", "monthRachargeKuang.png", 0, this,
                                                 engine::selector(&MonthRachargeLayer::iconBtnDown), 1);
        const engine::Size cs = cell->getContentSize();
        cell->setTag(i);
        cell->setPosition(0.18f * P.width + c * (cs.width + 1), 0.84f * P.height - r * cs.height);
        panel->addChild(cell, 1);
        cellButtons.push_back(cell);
        const Json::Value& pair = kt::json::element(rewardPairs, i);
        const int id = kt::json::toInt(kt::json::element(pair, 0));
        const int count = kt::json::toInt(kt::json::element(pair, 1));
        const engine::Vec2 at = cell->getPosition();
        if (id != 0) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(smallPicture(id));
            icon->setPosition(at);
            icon->setScale(0.55f);
            panel->addChild(icon, 1);
            const int kind = KTStatic::getCardType(id);
            if (kind == 0 || kind == 1 || kind == 2 || kind == 33 || kind == 100) {
                const int stars = std::min(KTStatic::shared()->getCardJsonByInt(kind, id, "star"), 10);
                engine::Sprite* probe = engine::Sprite::create("squadHeadStar.png");
                const float d = 0.48f * probe->getContentSize().width;
                for (int j = 0; j < stars; ++j) {
                    engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
                    star->setScale(0.6f);
                    // Centres the row on the cell: 3 stars with a spacing d of 10 stand at -10, 0
                    // and 10. The spacing is 0.48 of the picture's width and the stars are drawn
                    // at 0.6, so neighbours overlap a little.
                    star->setPosition(at.x - stars * d / 2 + d / 2 + j * d, at.y + 0.3f * cs.height);
                    panel->addChild(star, 3);
                }
            }
        }
        if (count > 1) {
            engine::LabelTTF* n = stroked("x" + std::to_string(count));
            n->setAnchorPoint(engine::Vec2(0, 0.5f));
            n->setPosition(at.x, at.y + 8);
            panel->addChild(n, 4);
        }
        engine::Sprite* mark = engine::Sprite::create("lxdl_yilingqu.png");
        mark->setPosition(at.x + 7, at.y - 7);
        mark->setVisible(false);
        panel->addChild(mark, 4);
        claimedMarks.push_back(mark);
        // Depth 3 puts the cover above the icon and, being added later, above the stars too, while
        // the count and the mark at 4 stay bright. A LayerColor is placed by its lower left
        // corner, so half of the 0.88 is taken off to centre it.
        engine::LayerColor* cover =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 120), cs.width * 0.88f, cs.height * 0.88f);
        cover->setPosition(at.x - cs.width * 0.44f, at.y - cs.height * 0.44f);
        cover->setVisible(false);
        panel->addChild(cover, 3);
        greyCovers.push_back(cover);
    }
    for (int j = 0; j < kColumns; ++j) {
        engine::LabelTTF* label = stroked(std::to_string(5 * (j + 1)) + "Days");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The last cell of row j: j = 1 gives index 9, the tenth day, labelled 10Days.
        const engine::Vec2 at = cellButtons[static_cast<size_t>(5 * j + 4)]->getPosition();
        label->setPosition(at.x + 5, at.y - 8);
        panel->addChild(label, 5);
        milestoneLabels.push_back(label);
    }
    // Has to come last, as updateUI indexes the lists built above.
    updateUI();
    return true;
}

void MonthRachargeLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kMonthlyDayClaimed, this, &MonthRachargeLayer::updateUI);
}

void MonthRachargeLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kMonthlyDayClaimed, this, &MonthRachargeLayer::updateUI);
    KTLayer::onExit();
}

void MonthRachargeLayer::onClose() {
    // The base onClose and the hub may both let go of the popup, so it holds itself until the end.
    const engine::RefPtr<MonthRachargeLayer> self(this);
    KTLayer::onClose();
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

// Raises states and never lowers them. With rdays at 7 and days 1 to 5 claimed, cells 0 to 4 are
// claimed, 5 and 6 claimable, and 7 to 24 stay grey.
void MonthRachargeLayer::updateUI(engine::Object*) {
    // Days past the 25th have no cell, so the index is capped here; reachedLabel still shows the
    // full number.
    const int reached = std::min(intAt(ladder()->rewardsJson, "rdays"), kCells);
    for (int i = 0; i < reached; ++i) {
        if (cellStates[static_cast<size_t>(i)] == kUnreached) cellStates[static_cast<size_t>(i)] = kClaimable;
        if (ladder()->hasClaimed(i + 1)) {
            cellStates[static_cast<size_t>(i)] = kClaimed;
            claimedMarks[static_cast<size_t>(i)]->setVisible(true);
        }
    }
    for (int i = 0; i < kCells; ++i) {
        if (cellStates[static_cast<size_t>(i)] == kUnreached) greyCovers[static_cast<size_t>(i)]->setVisible(true);
        else greyCovers[static_cast<size_t>(i)]->setVisible(false);
    }
    for (int j = 1; j <= kColumns; ++j) {
        if (ladder()->hasClaimed(5 * j)) milestoneLabels[static_cast<size_t>(j - 1)]->setVisible(false);
    }
    if (reachedLabel) reachedLabel->setString(std::to_string(intAt(ladder()->rewardsJson, "rdays")));
}

void MonthRachargeLayer::iconBtnDown(engine::Object* sender) {
    auto* cell = dynamic_cast<engine::Node*>(sender);
    if (!cell || cell->getTag() < 0 || cell->getTag() >= kCells) return;
    const int i = cell->getTag();
    if (cellStates[static_cast<size_t>(i)] == kClaimable) {
        // The day is sent counted from 1. The state stays claimable here; updateUI changes it once
        // hasClaimed says so.
        KTServerProtocol::sendProtocol_ro(i + 1);
        return;
    }
    // Kept in a local because pair is a reference into it.
    const Json::Value pairs = ladder()->returnErgodicListMeta();
    const Json::Value& pair = kt::json::element(pairs, i);
    const int id = kt::json::toInt(kt::json::element(pair, 0));
    const int count = kt::json::toInt(kt::json::element(pair, 1));
    const int kind = KTStatic::getCardType(id);
    if (kind == 2) {
        // The popup leaves the hub before the hero's detail goes on it; self is needed because the
        // method carries on after that removal.
        const engine::RefPtr<MonthRachargeLayer> self(this);
        onClose();
        ScreenThings* detail = ScreenThings::create();
        detail->initScreenThingsForMonthRacharge(kind, id);
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
        return;
    }
    const std::string text = TMStringFromFormat(
        KTStatic::shared()->getTipByID(50688),
        {std::to_string(i + 1), std::to_string(count), KTStatic::shared()->getCardJsonByString(kind, id, "name")});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

void MonthRachargeLayer::rechageBtnDown(engine::Object*) {
    const engine::RefPtr<MonthRachargeLayer> self(this);
    // Set before KTRechargeLayer::shared() is called, so the value is in place whenever that
    // screen reads it.
    KTRechargeLayer::openType = 1;
    onClose();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

// Claims the touch on each path and closes the popup when it falls outside. Only the middle 80
// percent of the panel's width counts as inside: a panel 600 wide centred at x 320 counts from 80
// to 560, not from 20 to 620.
bool MonthRachargeLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!panel || !touch) return true;
    const engine::Size P = panel->getContentSize();
    const engine::Rect inside(panel->getPositionX() - 0.4f * P.width, panel->getPositionY() - 0.5f * P.height,
                              0.8f * P.width, P.height);
    if (!inside.containsPoint(convertToNodeSpace(touch->getLocation()))) {
        const engine::RefPtr<MonthRachargeLayer> self(this);
        onClose();
    }
    return true;
}
