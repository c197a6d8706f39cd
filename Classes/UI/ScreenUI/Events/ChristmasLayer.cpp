/*
 * Runs a lottery paid with tickets: the window asks the server for one or ten draws, plays an
 * animation when the reply is announced, then shows what was won. Control passes from a button
 * through draw to the server, and from the drawn message through showFlash and drawDone to
 * returnRewardSuccess. The shared lottery model links the two halves, holding the mode stored
 * before sending and the rewards read at the end. The draw, prize and rules buttons are locked
 * from showFlash until drawDone. The two popups show the results of ten draws and the rules.
 */
#include "Classes/UI/ScreenUI/Events/ChristmasLayer.h"

#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kTipNoTickets = 50988;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBrown(47, 17, 3);

ReturnChristmasData* lottery() { return ReturnChristmasData::shared(); }
int tickets() { return ReturnBaseData::instance()->getItemCount(ReturnChristmasData::kTicketId); }

// Shared tail of the create methods: takes over a newly allocated object, deletes it and returns
// null when init fails, and otherwise hands it back autoreleased. The caller must add it to a
// parent or retain it to keep it.
template <class T>
T* made(T* p) {
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace

// ---- the window -----------------------------------------------------------------------------

ChristmasLayer* ChristmasLayer::create() { return made(new ChristmasLayer()); }

bool ChristmasLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/christmas.plist");
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    auto* bg = engine::Sprite::createWithSpriteFrameName("shengdanbeijing.png");
    bg->setPosition(W / 2, H / 2);
    addChild(bg);
    const engine::Size bs = bg->getContentSize();
    auto* lamp = engine::Sprite::createWithSpriteFrameName("shengdan_deng.png");
    lamp->setPosition(W / 2 + 3, bg->getPositionY() - 20);
    lamp->setScale(2);
    addChild(lamp, 1);
    // The idle animation is optional: if it can't be created, idleFlash stays null and the window
    // is built without it.
    if ((idleFlash = BoFlash::create("shengdan1"))) {
        idleFlash->setPosition(W / 2, H / 2);
        idleFlash->playTo("play");
        addChild(idleFlash, 2);
    }
    const int priority = 0;
    oneButton = TMButton::buttonWithSpriteFrameName("laiyifa.png", priority, this,
                                                    engine::selector(&ChristmasLayer::oneBtnDown), 0.9f);
    oneButton->setName("drawOnce");
    const engine::Size ob = oneButton->getContentSize();
    oneButton->setPosition(W - ob.width + 10, bg->getPositionY() - 135);
    addChild(oneButton, 2);
    tenButton = TMButton::buttonWithSpriteFrameName("shilianfa.png", priority, this,
                                                    engine::selector(&ChristmasLayer::tenBtnDown), 0.9f);
    tenButton->setName("drawTen");
    // Half of each button's height is added, so the ten-draw button starts right where the single
    // one ends: with heights 60 and 50 their centres are 55 apart.
    tenButton->setPosition(oneButton->getPositionX(),
                           oneButton->getPositionY() - ob.height / 2 - tenButton->getContentSize().height / 2);
    addChild(tenButton, 2);
    prizeButton = TMButton::buttonWithSpriteFrameName("liwuyulan.png", priority, this,
                                                      engine::selector(&ChristmasLayer::rewardBtnDown), 0.9f);
    prizeButton->setName("prizes");
    const engine::Size pb = prizeButton->getContentSize();
    prizeButton->setPosition(W - pb.width / 2, bg->getPositionY() + 0.25f * bs.height);
    addChild(prizeButton, 2);
    // The dot is a child of the prize button, so its place is a fraction of that button's size and
    // it moves along with it.
    redDot = DotNumber::create(0);
    redDot->setName("dot");
    redDot->setPosition(0.7f * pb.width, 0.8f * pb.height);
    prizeButton->addChild(redDot, 3);
    rulesButton = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", priority, this,
                                                      engine::selector(&ChristmasLayer::detailPopupBtnDown), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setPosition(rulesButton->getContentSize().width / 2 + 7, prizeButton->getPositionY() + 8);
    addChild(rulesButton, 2);

    counterBg = engine::Sprite::createWithSpriteFrameName("shuzibeijing.png");
    counterBg->setPosition(W / 2, bg->getPositionY() - 0.27f * bs.height);
    addChild(counterBg, 2);
    const engine::Size cs = counterBg->getContentSize();
    auto* ticket = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", ReturnChristmasData::kTicketId));
    ticket->setScale(0.45f);
    ticket->setPosition(0, cs.height / 2 + 2);
    counterBg->addChild(ticket);
    // These three calls use the buttons, counterBg and redDot without null checks, so they must
    // stay behind the code that creates them.
    setBtnStatus(true);
    updateItemCount();
    updateCnt();
    return true;
}

void ChristmasLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // The animation starts with this message, not with the button press, so a draw that gets no
    // reply shows nothing.
    bus->registerObserver(kt::msg::kHolidayLotteryDrawn, this, &ChristmasLayer::showFlash);
    bus->registerObserver(kt::msg::kHolidayLotteryTierClaimed, this, &ChristmasLayer::updateCnt);
}

void ChristmasLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kHolidayLotteryDrawn, this, &ChristmasLayer::showFlash);
    bus->unregisterObserver(kt::msg::kHolidayLotteryTierClaimed, this, &ChristmasLayer::updateCnt);
    KTLayer::onExit();
}

// The mode is both the number of draws and the tickets needed: with 9 tickets draw(10) only shows
// the notice, while draw(1) goes through.
void ChristmasLayer::draw(int mode) {
    if (tickets() < mode) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kTipNoTickets).c_str(), 0);
        return;
    }
    // Stored before sending, because returnRewardSuccess reads it after the reply to choose the
    // display.
    lottery()->drawMode = mode;
    KTServerProtocol::sendProtocol_as(mode);
}

void ChristmasLayer::oneBtnDown(engine::Object*) { draw(1); }
void ChristmasLayer::tenBtnDown(engine::Object*) { draw(10); }

// Starts the animation for a reply. One still running from an earlier reply is removed first, so
// drawFlash points to at most one animation in the window.
void ChristmasLayer::showFlash(engine::Object*) {
    if (drawFlash) drawFlash->removeFromParentAndCleanup(true);
    drawFlash = nullptr;
    const Frame f = frame();
    if (BoFlash* flash = BoFlash::create("shengdan2")) {
        drawFlash = flash;
        flash->setName("drawing");
        flash->setPosition(f.w / 2 - 2, f.h / 2 + 4);
        flash->playTo("play");
        addChild(flash, 3);
        // The end of the animation calls drawDone, which shows the rewards and unlocks the
        // buttons.
        flash->returnFunc(engine::CallFuncN::create(this, engine::selector(&ChristmasLayer::drawDone)), false);
    }
    setBtnStatus(false);
    // The ticket count of the reply, and the score it changed.
    if (ticketLabel) ticketLabel->removeFromParentAndCleanup(true);
    ticketLabel = nullptr;
    const engine::Size cs = counterBg->getContentSize();
    ticketLabel = BoFont::createStroke(std::to_string(tickets()).c_str(), kFont, 12, kWhite, 1, kBrown);
    ticketLabel->setName("tickets");
    ticketLabel->setPosition(cs.width / 2, cs.height / 2);
    counterBg->addChild(ticketLabel, 1);
    updateCnt();
    // Without an animation nothing would call drawDone, leaving the buttons locked and the rewards
    // unseen. The call has to come after setBtnStatus(false), or the lock would be set again
    // behind it.
    if (!drawFlash) drawDone(nullptr);
}

// Reached from the animation's end or directly from showFlash with null, so the argument is not
// used. Clearing drawFlash keeps the next showFlash from removing the same node again.
void ChristmasLayer::drawDone(engine::Node*) {
    if (drawFlash) drawFlash->removeFromParentAndCleanup(true);
    drawFlash = nullptr;
    returnRewardSuccess();
    setBtnStatus(true);
}

// Replaces the label instead of changing its text. The old one must leave counterBg before the
// pointer is overwritten, or both numbers would be drawn on top of each other.
void ChristmasLayer::updateItemCount() {
    if (ticketLabel) ticketLabel->removeFromParentAndCleanup(true);
    const engine::Size cs = counterBg->getContentSize();
    ticketLabel = BoFont::createStroke(std::to_string(tickets()).c_str(), kFont, 12, kWhite, 1, kBrown);
    ticketLabel->setName("tickets");
    ticketLabel->setPosition(cs.width / 2, cs.height / 2);
    counterBg->addChild(ticketLabel, 1);
}

// Mode 10 opens the popup with the whole list of results; every other mode takes the single-draw
// path below. Without a hub nothing is displayed.
void ChristmasLayer::returnRewardSuccess() {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    ReturnChristmasData* model = lottery();
    if (model->drawMode == 10) {
        if (ChristmasContinuationResult* result = ChristmasContinuationResult::create()) {
            // create only sets up the empty panel; the results have to be filled in by this
            // separate call.
            result->initWithJson(model->chrestmasRewardData);
            hub->addGameLayerChild(result);
        }
        return;
    }
    // An empty list opens no display.
    if (!model->oneDrawRewards || model->oneDrawRewards->empty()) return;
    // The display gets its own copy of the list, so the model's rewards are not handed over.
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(new std::vector<KTReward>(*model->oneDrawRewards)))
        hub->addGameLayerChild(display);
}

// Locks or unlocks four buttons, but only the two draw buttons pulse. closeBtn is not among them
// and keeps its state.
void ChristmasLayer::setBtnStatus(bool enabled) {
    for (TMButton* b : {oneButton, tenButton}) {
        // Stopping first keeps a repeated setBtnStatus(true) from running two heartbeats on one
        // button.
        b->stopAllActions();
        if (enabled) b->runAction(UIFactory::createHeartBeatAnimationAction());
    }
    for (TMButton* b : {oneButton, tenButton, prizeButton, rulesButton}) {
        b->setTouchEnabled(enabled);
        b->setGrayScale(!enabled, true);
    }
}

// Serves both as a message handler and as a direct call, so the sender is ignored. At 0 the dot is
// hidden and keeps its old text, which is set again before it next matters.
void ChristmasLayer::updateCnt(engine::Object*) {
    const int n = ReturnChristmasData::getRewardCnt();
    redDot->setVisible(n >= 1);
    if (n >= 1) redDot->setString(std::to_string(n));
}

void ChristmasLayer::rewardBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (ChristmasRewardView* view = ChristmasRewardView::create()) hub->addScreenUiChild(view);
}

void ChristmasLayer::detailPopupBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (ChristmasDetailPopup* popup = ChristmasDetailPopup::create()) hub->addGameLayerChild(popup);
}

// ---- ten draws ------------------------------------------------------------------------------

ChristmasContinuationResult* ChristmasContinuationResult::create() { return made(new ChristmasContinuationResult()); }

bool ChristmasContinuationResult::init() { return KTPopup::init(0); }

// The order of the tests decides: id 49111 has a file name of its own, type 9 builds the name from
// the imgpath in its static data, and the rest use the number that the other result screen maps
// the id to. An imgpath of "a7" gives "a7_small.png".
std::string ChristmasContinuationResult::pictureOf(int id) {
    if (id == 49111) return TMFormat("%d_other.png", id);
    if (KTStatic::getCardType(id) == 9)
        return kt::json::stringAt(KTStatic::shared()->getGemJson(id), "imgpath") + "_small.png";
    return TMFormat("%d_small.png", ScreenGunKingTenShotResult::pictureOf(id));
}

// Counts of 1 or less give an empty string, which the caller takes as no label. From 10000 on,
// thousands are cut, not rounded: 9999 gives "x9999", 10000 gives "x10k" and 12999 gives "x12k".
std::string ChristmasContinuationResult::countText(int count) {
    if (count <= 1) return std::string();
    return count < 10000 ? TMFormat("x%i", count) : TMFormat("x%ik", count / 1000);
}

// Adds its nodes to the panel without removing earlier ones, so it is meant to run once per popup,
// after init has made the panel.
void ChristmasContinuationResult::initWithJson(const Json::Value& draws) {
    const engine::Size p = panel->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("common_lbl_yunqizhenhao.png");
    title->setPosition(p.width / 2, 0.95f * p.height);
    panel->addChild(title, 1);
    const engine::Size fs = engine::Sprite::sizeOfName("squadRectNormal_0.png");
    for (int i = 0; i < kt::json::size(draws); ++i) {
        const Json::Value& entry = kt::json::element(draws, i);
        // A draw with nothing to show keeps its place empty, instead of a missing picture.
        if (!entry.isObject()) continue;
        const int id = kt::json::intAt(entry, "index");
        const int count = kt::json::intAt(entry, "count");
        // Five draws go in the upper row and the rest below: entry 3 is in column 3 of the upper
        // row, entry 7 in column 2 of the lower one. Columns are 0.9 of a frame width apart,
        // matching the frame's scale, so neighbours touch without overlapping.
        const int column = i < 5 ? i : i - 5;
        const float x = 0.15f * p.width + static_cast<float>(column) * 0.9f * fs.width;
        const float y = 0.7f * p.height - (i < 5 ? 0 : fs.height + 20);
        auto* frameSprite = engine::Sprite::create("squadRectNormal_0.png");
        frameSprite->setName("draw" + std::to_string(i));
        frameSprite->setPosition(x, y);
        frameSprite->setScale(0.9f);
        panel->addChild(frameSprite, 1);
        auto* back = engine::Sprite::createWithSpriteFrameName("cardBgSmall.png");
        back->setPosition(fs.width / 2, fs.height / 2);
        frameSprite->addChild(back);
        auto* icon = engine::Sprite::createWithSpriteFrameName(pictureOf(id));
        icon->setName("icon");
        icon->setPosition(fs.width / 2, fs.height / 2);
        // The icon is a child of the frame and takes on its 0.9 scale too: type 2 ends up at 0.63
        // of its size, the others at 0.81.
        icon->setScale(KTStatic::getCardType(id) == 2 ? 0.7f : 0.9f);
        frameSprite->addChild(icon, 1);
        const std::string text = countText(count);
        if (!text.empty()) {
            auto* label = engine::LabelBMFont::create(text, "buld_huangsezi.fnt");
            label->setName("count" + std::to_string(i));
            label->setScale(0.7f);
            label->setPosition(x, y - 30);
            // The label hangs on the panel, not on the frame, so x and y are valid for it as they
            // are and the frame's scale does not shrink it.
            panel->addChild(label, 2);
        }
    }
    closeBtn = TMButton::buttonWithSpriteFrameName("common_btn_shouqianniu.png", 0, this,
                                                   engine::selector(&ChristmasContinuationResult::closeView), 0.9f);
    closeBtn->setName("close");
    closeBtn->setPosition(p.width / 2, 0.2f * p.height);
    panel->addChild(closeBtn, 2);
}

void ChristmasContinuationResult::closeView(engine::Object*) {
    // Closing may drop the last other reference while the button's callback is still running; this
    // one keeps the popup alive until onClose has returned.
    const engine::RefPtr<ChristmasContinuationResult> self(this);
    onClose();
}

// ---- rules ----------------------------------------------------------------------------------

ChristmasDetailPopup* ChristmasDetailPopup::create() { return made(new ChristmasDetailPopup()); }

bool ChristmasDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = engine::Director::shared()->getWinSize();
    auto* bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    // This background is added to the popup itself and centred in the window; the title and the
    // rules are then placed in its coordinates, not in the panel's.
    addChild(bg, 1);
    const engine::Size bs = bg->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("rzwhd_huodongshuoming2.png");
    title->setPosition(bs.width / 2, 0.95f * bs.height);
    bg->addChild(title);
    // A running lower edge: it starts 25 under the title and moves down with each paragraph.
    float below = title->getPositionY() - title->getContentSize().height / 2 - 25;
    int k = 0;
    for (int tip : {50984, 50985, 50986, 50987}) {
        TMComplexLabel* text =
            TMComplexLabel::labelTTFWithText(KTStatic::shared()->getTipByID(tip), kFont, 12, 0.75f * bs.width,
                                             engine::Color3B(0, 0, 0), "normal", 0, {});
        // A paragraph that can't be made takes neither space nor a number, so the names run on
        // from "rule0" without gaps.
        if (!text) continue;
        text->setName("rule" + std::to_string(k++));
        text->setAnchorPoint(engine::Vec2(0, 0));
        // The anchor is the lower left corner, so the height is subtracted before placing. From
        // 300, a text 40 high goes to y 236 and a following one 16 high to 196, which leaves a gap
        // of 24 between them.
        below -= text->getContentSize().height + 24;
        text->setPosition(40, below);
        bg->addChild(text, 1);
    }
    return true;
}

void ChristmasDetailPopup::onClickBg() { onClose(); }
