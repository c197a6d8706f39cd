/*
 * Runs one popup through a loop of spin, stop, result and spin again. init builds the reel from
 * the reward list of the recorded box kind and onEnter spins it to the recorded reward, so the
 * record must hold the opening's result before the popup enters. The reel's stop callback marks
 * the popup stopped and adds the result parts. Opening again sends a request, and its success
 * message rebuilds the reel and spins it in the same popup. Two flags steer the taps: stopped_
 * lets a tap close, while awaitingAgain_ makes it do nothing until the wait ends.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxResultLayer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRewardLayerForBox.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMRollingLayer.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
// Sent in place of a key's item id when the opening is paid with gold.
constexpr int kPaidWithGold = -1;
constexpr int kGoldKind = 3;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
// The id the reel must stop on. It is matched against the tags that _drawRollingLayer gives the
// entries, so both must be ids of the same kind.
int firstReward() { return intAt(element(record()->openBoxResult, 0), "box_reward"); }

}  // namespace

KTBoxResultLayer* KTBoxResultLayer::create() { return engine::createAutoreleased<KTBoxResultLayer>(); }

KTBoxResultLayer::~KTBoxResultLayer() = default;

bool KTBoxResultLayer::init() {
    if (!KTPopup::init(0)) return false;
    if (panel) panel->setVisible(false);
    stopped_ = false;
    // Must come before _drawRollingLayer, which creates its sprites by frame name.
    use("TP/BX.plist");
    _drawRollingLayer();
    return true;
}

// Drops the old container and builds a new one, so the keys, badge and labels that
// onOpenRewardLayer added go with it. rollingLayer and againButton point into the container and
// are replaced here, so a copy of either pointer taken before the call must not be used after it.
void KTBoxResultLayer::_drawRollingLayer() {
    if (container && container->getParent()) container->removeFromParentAndCleanup(true);
    container = engine::Node::create();
    addChild(container, 1);
    const engine::Size win = GameLayer::instance()->winSize;
    const engine::Vec2 centre(win.width / 2, 0.6f * win.height);
    // Apart from the button, the parts share one z order, so they draw in the order they are
    // added: back, reel, front, then the two sides. Adding the reel after the front would draw it
    // over the frame.
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("bx_2.png");
    back->setPosition(centre);
    container->addChild(back);
    rollingLayer = TMRollingLayer::rollingLayerWithSize(engine::Size(200, 102), 55, 10);
    const Json::Value& rewards = KTStatic::shared()->getBoxRewardList(record()->openBoxKind);
    for (int i = 0; i < kt::json::size(rewards); ++i) {
        const Json::Value& entry = element(rewards, i);
        engine::Node* item = _makeRollItem(entry);
        // The id is text and is parsed into the tag: an entry ["12", name, ...] gets tag 12, which
        // rollToTag(12) looks for. Text that is not a number gives tag 0.
        item->setTag(std::atoi(kt::json::toString(element(entry, 0)).c_str()));
        rollingLayer->addRollingNode(item);
    }
    rollingLayer->setPosition(centre);
    rollingLayer->setCallback(this, engine::selector(&KTBoxResultLayer::onRollStop));
    container->addChild(rollingLayer);
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName("bx_1.png");
    front->setPosition(centre);
    container->addChild(front);
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName("bx_3.png");
    left->setPosition(win.width / 2 - 85, centre.y + 4);
    container->addChild(left);
    engine::Sprite* right = engine::Sprite::createWithSpriteFrameName("bx_3.png");
    right->setFlipX(true);
    right->setPosition(win.width / 2 + 80, centre.y + 4);
    container->addChild(right);
    againButton = TMButton::buttonWithSpriteFrameName("bx_zailaiyici.png", getTouchPriority() - 1, this,
                                                      engine::selector(&KTBoxResultLayer::onOpenBoxAgain), 0.9f);
    againButton->setPosition(win.width / 2, 0.35f * win.height);
    // Stays hidden and untouchable until onOpenRewardLayer turns both on, so no second opening can
    // start from it while the reel spins.
    againButton->setVisible(false);
    againButton->setTouchEnabled(false);
    container->addChild(againButton, 2);
}

engine::Node* KTBoxResultLayer::_makeRollItem(const Json::Value& entry) {
    engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("bx_4.png");
    engine::LabelTTF* name = BoFont::createStroke(kt::json::toString(element(entry, 1)).c_str(), kFont, 12,
                                                  engine::Color3B(255, 127, 0), 1, engine::Color3B::black());
    const engine::Size s = item->getContentSize();
    name->setPosition(s.width / 2, s.height / 2);
    name->setScale(1.2f);
    item->addChild(name);
    return item;
}

void KTBoxResultLayer::onEnter() {
    KTPopup::onEnter();
    TMSound::shared()->playEffect(kRollSound);
    rollingLayer->rollToTag(firstReward());
    TMMessageManager::shared()->registerObserver(kt::msg::kBoxOpened, this, &KTBoxResultLayer::onOpenBoxSuccess);
}

void KTBoxResultLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBoxOpened, this, &KTBoxResultLayer::onOpenBoxSuccess);
    KTPopup::onExit();
}

// Three cases: a stopped popup closes, a spinning reel is stopped at once, and during the wait for
// another opening nothing happens, since the old reel is already at rest.
void KTBoxResultLayer::tap() {
    const engine::RefPtr<KTBoxResultLayer> self(this);  // closing may free it
    if (stopped_) {
        onClose();
    } else if (!awaitingAgain_) {
        rollingLayer->immediateStop();
    }
}

bool KTBoxResultLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    tap();
    return true;
}

void KTBoxResultLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {}

void KTBoxResultLayer::onClickBg() { tap(); }

void KTBoxResultLayer::onClose() {
    // Keeps the popup alive until the message is posted, as the base close may drop the last
    // reference.
    const engine::RefPtr<KTBoxResultLayer> self(this);
    if (stopped_) KTPopup::onClose();
    TMMessageManager::shared()->postMessage(kt::msg::kBoxResultClosed);
}

void KTBoxResultLayer::onRollStop() {
    // From here on a tap closes the popup instead of stopping the reel.
    stopped_ = true;
    onOpenRewardLayer();
}

// Adds its parts to the container rather than to the popup, so the next _drawRollingLayer clears
// them. Key count and box state are read when the reel stops, not when the popup was made.
void KTBoxResultLayer::onOpenRewardLayer() {
    const engine::Size win = GameLayer::instance()->winSize;
    const int kind = record()->openBoxKind;
    engine::Sprite* keyBack = engine::Sprite::createWithSpriteFrameName("bx_baoxianyaoshidi.png");
    keyBack->setPosition(0.55f * win.width, 0.22f * win.height);
    container->addChild(keyBack);
    engine::Sprite* next = engine::Sprite::createWithSpriteFrameName("bx_xiacijiangli.png");
    next->setPosition(0.4f * win.width, 0.25f * win.height);
    container->addChild(next);
    // The state is part of the frame name: state 2 asks for bx_x2.png, so a new state value needs
    // a frame to match.
    engine::Sprite* badge =
        engine::Sprite::createWithSpriteFrameName(TMFormat("bx_x%i.png", record()->getBoxState(kind)));
    badge->setPosition(0.7f * win.width, next->getPositionY() - 0.01f * win.height);
    container->addChild(badge);
    engine::Sprite* key =
        engine::Sprite::createWithSpriteFrameName(TMFormat("%i_small.png", KTStatic::getKeyByBox(kind)));
    key->setScale(0.7f);
    key->setPosition(0.42f * win.width, 0.18f * win.height);
    container->addChild(key);
    const int keys = record()->getKeyCountByBoxType(kind);
    engine::LabelTTF* count = engine::LabelTTF::create(TMFormat("x %i", keys), kFont, 23.75f);
    count->setColor(engine::Color3B(255, 255, 0));
    count->setPosition(0.55f * win.width, key->getPositionY());
    container->addChild(count);
    againButton->setVisible(true);
    againButton->setTouchEnabled(true);
    // Uses the same limit as onOpenBoxAgain: with 0 keys the picture changes and a press asks for
    // gold, with 1 or more a press spends a key.
    if (engine::Sprite* picture = againButton->getInternalImg())
        picture->setDisplayFrameWithName(keys < 1 ? "bx_jinbizailaiyici.png" : "bx_zailaiyici.png");

    const Json::Value& drop = element(record()->openBoxResult, 0);
    const int dropType = intAt(drop, "drop_type");
    // Drop type 0 ends here: the keys and the button are up, but no reward display opens.
    if (dropType == 0) return;
    auto* rewards = new std::vector<KTReward>();
    const Json::Value& data = member(drop, "drop_data");
    for (int i = 0; i < kt::json::size(data); ++i) {
        const Json::Value& d = element(data, i);
        const int id = intAt(d, "card_type_id");
        rewards->push_back({KT_DROPTYPE_TO_CARDTYPE(dropType, id), id, intAt(d, "card_amount"), 0});
    }
    KTRewardLayerForBox* display = KTRewardLayerForBox::createWithRewards(rewards);
    if (!display) return;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(display);
}

// Sets the flags before sending, because onOpenBoxSuccess reads openBoxTen and ignores the reply
// of a ten-box opening. Clearing stopped_ keeps taps from closing the popup during the wait.
void KTBoxResultLayer::sendAgain(int keyItem) {
    stopped_ = false;
    awaitingAgain_ = true;
    record()->openBoxAgain = true;
    record()->openBoxTen = false;
    KTServerProtocol::sendProtocol_openBox(record()->openBoxKind, keyItem, 1);
    schedule(engine::selector(&KTBoxResultLayer::watchOpenAgain));
}

void KTBoxResultLayer::onOpenBoxAgain(engine::Object*) {
    const int kind = record()->openBoxKind;
    if (record()->getKeyCountByBoxType(kind) >= 1) {
        sendAgain(KTStatic::getKeyByBox(kind));
        return;
    }
    // Without a key nothing is sent yet; AlertViewButtDown goes on once the alert is answered.
    MyAlertView::openMyAlertView("openbox", KTStatic::shared()->getTipByID(50047).c_str(), this,
                                 std::to_string(KTBoxLayer::priceOf(kind)).c_str(), 0, nullptr);
}

void KTBoxResultLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0 || alert->alertTag != "openbox") return;
    // A false result ends the attempt before sendAgain, so stopped_ is still true and a tap can
    // close the popup.
    if (!NotEnoughLayer::openNotEnougnNotice(kGoldKind, KTBoxLayer::priceOf(record()->openBoxKind))) return;
    sendAgain(kPaidWithGold);
}

void KTBoxResultLayer::watchOpenAgain(float) {
    if (WaitForNetwork* wait = WaitForNetwork::existing(); wait && wait->isPending("ic")) return;
    unschedule(engine::selector(&KTBoxResultLayer::watchOpenAgain));
    // A reply that was handled has already cleared the flag. If it is still set, the wait ended
    // without a result, and the popup returns to its stopped state.
    if (!awaitingAgain_) return;
    awaitingAgain_ = false;
    stopped_ = true;
}

void KTBoxResultLayer::onOpenBoxSuccess(engine::Object*) {
    if (record()->openBoxTen) return;
    awaitingAgain_ = false;
    // The watch must end with the wait; were it left running with the flag set, it would mark the
    // popup stopped in mid-spin.
    unschedule(engine::selector(&KTBoxResultLayer::watchOpenAgain));
    TMSound::shared()->playEffect(kRollSound);
    _drawRollingLayer();
    rollingLayer->rollToTag(firstReward());
}
