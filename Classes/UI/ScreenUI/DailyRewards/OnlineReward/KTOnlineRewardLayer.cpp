/*
 * Builds a popup around the current step's reward and switches it between waiting and takeable.
 * init lays out the panel, makeContent flattens the reward array into entries and turns each into
 * a cell of the list, and startCountDown then starts a one-second tick. The list is built once
 * from the data held at opening time, while the tick reads the time left again until it has run
 * out. Taking the reward closes the popup first and sends the request afterwards.
 */
#include "Classes/UI/ScreenUI/DailyRewards/OnlineReward/KTOnlineRewardLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// These two ids stand for the two plain numbers at the front of a reward array. pictureOf names
// their picture from the id without a record lookup, and makeCell gives them a simpler cell.
constexpr int kCoinThing = 49108;
constexpr int kDiamondThing = 49113;

Json::Value entry(int index, int count) {
    Json::Value e(Json::objectValue);
    e["index"] = index;
    e["count"] = count;
    return e;
}

// The small picture of a reward thing and its scale.
std::pair<std::string, float> pictureOf(int id) {
    KTStatic* statics = KTStatic::shared();
    if (id == kCoinThing || id == kDiamondThing) return {TMFormat("%d_small.png", id), 0.7f};
    const int kind = KTStatic::getCardType(id);
    // Several things can share one picture through pid: a record with pid 1200 gives
    // "1200_small.png" whatever its own id is, while a pid of 0 falls back to the id.
    auto byPid = [id](const Json::Value& record) {
        const int pid = kt::json::textToInt(kt::json::member(record, "pid"));
        return TMFormat("%d_small.png", pid != 0 ? pid : id);
    };
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return {byPid(statics->getItemJson(id)), 0.7f};
    case 2: return {byPid(statics->getHeroJson(id)), 0.6f};
    // A gem's record holds its own picture name, so only the suffix is added and the id plays no
    // part in it.
    case 9: return {kt::json::stringAt(statics->getGemJson(id), "imgpath") + "_small.png", 0.8f};
    default: return {TMFormat("%d_small.png", id), 1.f};
    }
}

}  // namespace

KTOnlineRewardLayer* KTOnlineRewardLayer::create() { return engine::createAutoreleased<KTOnlineRewardLayer>(); }

KTOnlineRewardLayer::~KTOnlineRewardLayer() = default;

bool KTOnlineRewardLayer::init() {
    if (!KTPopup::init(5)) return false;
    use("TP/achievement.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    panel = TMTouchableSpriteSimple::touchableLayerWithSpriteName("zd_shenglineirongdi.png", getTouchPriority(), this,
                                                                  engine::selector(&KTOnlineRewardLayer::clickPanel));
    panel->setIsSwallowTouch(true);
    panel->setPosition(win.width / 2, 0.45f * win.height);
    addChild(panel, 1);
    const engine::Size ps = panel->getContentSize();

    engine::Sprite* title = engine::Sprite::create("onlineRewardTitle.png");
    title->setPosition(ps.width / 2, 0.95f * ps.height);
    panel->addChild(title, 1);
    rewardBg_ = engine::Sprite::create("onlineRewardbg.png");
    rewardBg_->setPosition(ps.width / 2, 0.55f * ps.height);
    panel->addChild(rewardBg_, 1);
    backButton_ = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                 engine::selector(&KTOnlineRewardLayer::backDown), 0.9f);
    backButton_->setPosition(0.85f * ps.width, 0.85f * ps.height);
    panel->addChild(backButton_, 2);
    // Needs rewardBg_ in place, because the list takes its size from that sprite and is added to
    // it.
    makeContent();

    takeButton_ = TMButton::buttonWithSpriteFrameName("cj_lingqu.png", getTouchPriority(), this,
                                                      engine::selector(&KTOnlineRewardLayer::rewardBtnClicked), 0.9f);
    takeButton_->setPosition(ps.width / 2, 0.2f * ps.height);
    takeButton_->setVisible(false);
    panel->addChild(takeButton_, 2);
    countDown_ = engine::LabelTTF::create("", kFont, 25);
    countDown_->setColor(engine::Color3B::white());
    // The label shares the button's spot, which works because updateCountDown hides one whenever
    // it shows the other.
    countDown_->setPosition(takeButton_->getPosition());
    countDown_->setVisible(false);
    panel->addChild(countDown_, 2);
    // Must follow the creation of the take button and the label, since the first update runs at
    // once and sets both.
    startCountDown();
    return true;
}

void KTOnlineRewardLayer::clickPanel(engine::Object*) { onClickBg(); }

void KTOnlineRewardLayer::backDown(engine::Object*) {
    // Holds a reference so that the layer outlives its own closing until this handler returns.
    const engine::RefPtr<KTOnlineRewardLayer> self(this);
    onClose();
}

void KTOnlineRewardLayer::onClose() { KTPopup::onClose(); }

// Flattens the nested reward into one list in a fixed order: coins, diamonds, then the things. For
// example [500, 0, [[1001, 2], [1002, 1]]] becomes {49108, 500}, {1001, 2}, {1002, 1}; the zero
// diamonds leave no entry.
Json::Value KTOnlineRewardLayer::rewardEntries(const Json::Value& r) {
    Json::Value out(Json::arrayValue);
    if (const int coins = kt::json::toInt(kt::json::element(r, 0)); coins >= 1) out.append(entry(kCoinThing, coins));
    if (const int diamonds = kt::json::toInt(kt::json::element(r, 1)); diamonds >= 1)
        out.append(entry(kDiamondThing, diamonds));
    // From the third element on, each element is itself a list of pairs, so several such groups
    // end up in the same flat list. Unlike coins and diamonds, these counts are not tested, and a
    // pair with count 0 still gets a cell.
    for (int i = 2; i < kt::json::size(r); ++i) {
        const Json::Value& pairs = kt::json::element(r, i);
        for (int j = 0; j < kt::json::size(pairs); ++j) {
            const Json::Value& pair = kt::json::element(pairs, j);
            out.append(entry(kt::json::toInt(kt::json::element(pair, 0)), kt::json::toInt(kt::json::element(pair, 1))));
        }
    }
    return out;
}

void KTOnlineRewardLayer::makeContent() {
    const engine::Size bs = rewardBg_->getContentSize();
    list_ = MyScrollView::create(bs, nullptr);
    list_->setContentOffset(engine::Vec2(0, 0), false);
    list_->scrollAxis = MyScrollView::kAxisHorizontal;
    list_->layoutSign = -1;
    list_->setIsSwallowTouch(false);
    rewardBg_->addChild(list_);
    const Json::Value entries = rewardEntries(ReturnBaseData::instance()->getOnlineRewads());
    // The count also sets the width of one item below: two entries take half of the background
    // each, and four or more take a quarter each.
    const int n = kt::json::size(entries);
    const float c = engine::Sprite::sizeOfImage("squadHeadBg_1.png").width;
    for (int j = 0; j < n; ++j) {
        engine::Node* cell = makeCell(entries[static_cast<Json::ArrayIndex>(j)]);
        // Cells sit closer than a full frame width because makeCell draws the frame at 0.6 scale.
        // With c at 100 the centres fall at 50, 135 and 220.
        cell->setPosition(0.5f * c + 0.85f * c * static_cast<float>(j), 0.6f * bs.height);
        list_->addChild(cell, 0, j);
    }
    // A reward without entries has no grid to divide.
    list_->itemExtent = n > 0 ? bs.width / static_cast<float>(std::min(n, 4)) : bs.width;
    list_->itemTotal = n;
}

engine::Node* KTOnlineRewardLayer::makeCell(const Json::Value& e) {
    const int id = kt::json::intAt(e, "index");
    const int count = kt::json::intAt(e, "count");
    engine::Node* cell = engine::Node::create();
    engine::Sprite* frame = engine::Sprite::create("squadHeadBg_1.png");
    frame->setScale(0.6f);
    cell->addChild(frame, 0);
    engine::Sprite* rim = engine::Sprite::create("squadRectNormal_0.png");
    rim->setScale(0.9f);
    cell->addChild(rim, 2);
    const auto [picture, scale] = pictureOf(id);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(picture);
    icon->setScale(scale);
    icon->setPosition(frame->getPosition());
    icon->setName("picture");
    cell->addChild(icon, 1);
    const int kind = KTStatic::getCardType(id);
    const std::string name = KTStatic::shared()->getCardJsonByString(kind, id, "name");
    // Coins and diamonds end here with an "x500" style amount under the frame; they get neither
    // the corner badge nor the name plate that other things have.
    if (id == kCoinThing || id == kDiamondThing) {
        engine::LabelBMFont* amount = engine::LabelBMFont::create(TMFormat("x%d", count), "buld_huangsezi.fnt");
        amount->setScale(0.8f);
        amount->setPosition(frame->getPositionX(), frame->getPositionY() - 35);
        amount->setName("count");
        cell->addChild(amount, 3);
        return cell;
    }
    const engine::Size fs = frame->getContentSize();
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    badge->setAnchorPoint(engine::Vec2(1, 1));
    badge->setScale(0.8f);
    // The frame is drawn at 0.6, so its visible corner lies at 0.6 of half its size: a 100 by 100
    // frame gives an offset of (30, 30). The badge's own top right corner is anchored to that
    // point.
    badge->setPosition(frame->getPosition() + engine::Vec2(0.6f * fs.width / 2, 0.6f * fs.height / 2));
    cell->addChild(badge, 2);
    engine::LabelTTF* number = BoFont::createStroke(TMFormat("%d", count).c_str(), kFont, 10, engine::Color3B::white(),
                                                    1, engine::Color3B::black());
    // Measured in the badge's own space, since the number is its child and also shrinks with its
    // scale.
    number->setPosition(0.55f * badge->getContentSize().width, 0.55f * badge->getContentSize().height);
    number->setName("count");
    badge->addChild(number);
    engine::Sprite* plate = UIFactory::createFlagName(name.c_str());
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    plate->setScale(0.9f);
    plate->setPosition(frame->getPositionX(), frame->getPositionY() - 29);
    plate->setName("name");
    cell->addChild(plate, 3);
    return cell;
}

void KTOnlineRewardLayer::startCountDown() {
    // Updating before the timer is scheduled fills the label at once instead of leaving it blank
    // for the first second. If the time has already run out, the tick scheduled next stops itself
    // on its first call.
    updateCountDown();
    schedule(engine::selector(&KTOnlineRewardLayer::updateCountDown), 1.f);
}

void KTOnlineRewardLayer::updateCountDown(float) {
    const int left = ReturnBaseData::instance()->getOnlineRewradTimeLeft();
    // Only a negative value makes the reward takeable; 0 is still shown as a clock. This matches
    // the launcher button, so both switch on the same value.
    if (left < 0) {
        countDown_->setVisible(false);
        takeButton_->setVisible(true);
        // Nothing is left to count, and the take button stays visible for as long as the popup is
        // open.
        unscheduleAllSelectors();
        return;
    }
    countDown_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)));
    countDown_->setVisible(true);
    takeButton_->setVisible(false);
}

void KTOnlineRewardLayer::rewardBtnClicked(engine::Object*) {
    // The layer has to survive onClose, because the handler still has the request to send after
    // it.
    const engine::RefPtr<KTOnlineRewardLayer> self(this);
    setIsMute(true);
    onClose();
    KTServerProtocol::sendProtocol_uf();
}
