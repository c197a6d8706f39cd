// The top-up screen's frame: the scene file, the packs and their labels by recharge
// status, the extra entries, the gift recipient, the messages and the closes.
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"

#include <cstdio>
#include <cstring>

#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeItemPopup.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

// The scene file tags the pack sprites from 90 and gives each one a child label tagged from 100,
// so pack 3 is sprite 93 with label 103. The bases must match the tags set in the scene, since
// init finds both by number.
constexpr int kPackTagBase = 90;
constexpr int kLabelTagBase = 100;
constexpr int kTitleTag = 200;
constexpr int kPackPopupZ = 5;

// Indexed by the recharge status, so the order is tied to statusForRechargeTimes: entry 1 shows
// before the first top-up, entry 2 after exactly one, entry 0 otherwise.
const char* const kTitles[] = {"cj_chongzhifantian.png", "cz_shouchongfanbei.png", "cj_duercichongzhisongli.png"};

ReturnBaseData* record() { return ReturnBaseData::instance(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

KTRechargeLayer::~KTRechargeLayer() {
    // A screen the stack let go without its own close was not left towards the ladder.
    openType = 0;
}

// The result also picks the title, the label set and the entry of a pack's "give" list. A count of
// 0 gives 1, 1 gives 2, 5 gives 0, and a negative count falls to 0 as well.
int KTRechargeLayer::statusForRechargeTimes(int times) {
    if (times == 0) return 1;
    if (times == 1) return 2;
    return 0;
}

bool KTRechargeLayer::init() {
    if (!KTLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/RECHARGE.plist");
    use("TP/RECHARGE_TB.plist");
    use("TP/XinShouLiBao.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    // Reading the scene calls back onAssignCCBMemberVariable, which fills background. When the
    // scene cannot be read, an empty layer stands in: the lookups by tag then find nothing and the
    // code below copes with null sprites.
    sceneRoot = ccbReadLayer("ccb/recharge.ccbi");
    if (!sceneRoot) sceneRoot = engine::Layer::create();
    addChild(sceneRoot);
    // The scene is laid out for a height of 480; a window 720 high stretches the background by
    // 1.5.
    if (background) background->setScaleY(win.height / 480);
    // Runs before the gold widget and the VIP button exist; the null checks in resetRecipient make
    // that harmless.
    resetRecipient();

    for (int i = 0; i < kPacks; ++i) {
        auto* pack = dynamic_cast<engine::Sprite*>(sceneRoot->getChildByTag(kPackTagBase + i));
        // A missing sprite is stored as null and not skipped, so that the index in both vectors
        // stays equal to the pack number.
        packSprites.push_back(pack);
        packLabels.push_back(pack ? dynamic_cast<engine::Sprite*>(pack->getChildByTag(kLabelTagBase + i)) : nullptr);
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            engine::Size(100, 90), 0, this, engine::selector(&KTRechargeLayer::onRechargeItemClick));
        area->ignoreAnchorPointForPosition(false);
        area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (pack) area->setPosition(pack->getPosition());
        // The tag is the pack number, which onRechargeItemClick reads back to set selectedPack.
        area->setTag(i);
        area->setIsSwallowTouch(true);
        sceneRoot->addChild(area, 2);
    }
    titleSprite = dynamic_cast<engine::Sprite*>(sceneRoot->getChildByTag(kTitleTag));
    rechargeStatus = statusForRechargeTimes(record()->getRechargeTimes());

    goldWidget = KTAttributeControl::createWithAttr(4, engine::Color3B::white());
    if (goldWidget) {
        goldWidget->setPosition(15, 0.78f * win.height);
        addChild(goldWidget, 3);
    }
    monthlyButton = TMButton::buttonWithSpriteFrameName(
        "cj_yueduchongzhianniu.png", 0, this, engine::selector(&KTRechargeLayer::onMonthlyRechargeClick), 0.9f);
    const engine::Size mb = monthlyButton->getContentSize();
    monthlyButton->setPosition(win.width - mb.width / 2, win.height / 2 + mb.height / 2);
    addChild(monthlyButton, 3);
    vipButton = TMButton::buttonWithSpriteFrameName("cj_viptequanshuoming.png", 0, this,
                                                    engine::selector(&KTRechargeLayer::vipButtDown), 0.9f);
    vipButton->setPosition(monthlyButton->getPositionX(), win.height / 2 - vipButton->getContentSize().height / 2);
    addChild(vipButton, 3);
    foreverButton = TMButton::buttonWithSpriteFrameName("yognshenggoumai.png", 0, this,
                                                        engine::selector(&KTRechargeLayer::foreverChargeBtnDown), 0.9f);
    foreverButton->setPosition(2 + foreverButton->getContentSize().width / 2, win.height / 2);
    // The forever card is offered only while the record shows none bought; _onRechargeSuccess
    // hides the button after a purchase made on this screen.
    foreverButton->setVisible(record()->getForeverRecharge() == 0);
    addChild(foreverButton, 3);
    // Needs packLabels, titleSprite and rechargeStatus, all set above.
    _updateRechargeStatus();
    _drawCloseBtn();
    return true;
}

// True means the member name was recognised, even when the node has the wrong type. In that case
// background stays null, which init checks before scaling it.
bool KTRechargeLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    if (std::strcmp(memberName, "rechargeBg") != 0) return false;
    background = dynamic_cast<engine::Sprite*>(node);
    if (!background) engine::log("assert: recharge member rechargeBg is not a sprite");
    return true;
}

// Claims each touch that gets here; together with the swallowing set in init this keeps touches
// from reaching the screens below.
bool KTRechargeLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// Makes the player the recipient again and undoes what a gift top-up changed on the screen. It
// leaves rechargeStatus alone, so a caller coming back from a gift has to work that out again, as
// onEnter does.
void KTRechargeLayer::resetRecipient() {
    recipientId = GameLayer::instance()->getUserID();
    recipientName = record()->getPlayerName();
    if (recipientLabel) recipientLabel->removeFromParentAndCleanup(true);
    recipientLabel = nullptr;
    if (goldWidget) goldWidget->setVisible(true);
    if (vipButton) vipButton->setVisible(true);
}

void KTRechargeLayer::setRechargeTargetAndName(int userId, const std::string& name) {
    // Keeps the next onEnter from putting the player back as recipient, so this has to be called
    // before the screen enters.
    recipientNamed_ = true;
    recipientId = userId;
    recipientName = name;
    if (userId == GameLayer::instance()->getUserID()) return;
    const engine::Size win = GameLayer::instance()->winSize;
    if (recipientLabel) recipientLabel->removeFromParentAndCleanup(true);
    char text[256];
    std::snprintf(text, sizeof text, "充值对象:%s", name.c_str());
    recipientLabel = engine::LabelTTF::create(text, "FZYHJW.ttf", 12);
    recipientLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    recipientLabel->setPosition(10, 0.8f * win.height);
    sceneRoot->addChild(recipientLabel, 3);
    if (goldWidget) goldWidget->setVisible(false);
    if (vipButton) vipButton->setVisible(false);
    // The recharge count in the record is the player's own and says nothing about the recipient,
    // so the gift screen shows the plain labels and title of status 0.
    rechargeStatus = 0;
    _updateRechargeStatus();
}

void KTRechargeLayer::_updateRechargeStatus() {
    // A status outside 0 to 2 is treated as 0, which keeps the index into kTitles in range.
    const int status = rechargeStatus >= 0 && rechargeStatus <= 2 ? rechargeStatus : 0;
    // The label frames go by status 0 -> set 3, 1 -> set 1, 2 -> set 2.
    const int set = status == 0 ? 3 : status;
    for (int i = 0; i < kPacks; ++i) {
        if (!packLabels[static_cast<size_t>(i)]) continue;
        char name[32];
        // Pictures count packs from 1: status 1 with i 0 gives "cj_1_1.png", status 0 with i 5
        // gives "cj_3_6.png".
        std::snprintf(name, sizeof name, "cj_%d_%d.png", set, i + 1);
        packLabels[static_cast<size_t>(i)]->setDisplayFrameWithName(name);
    }
    if (titleSprite) titleSprite->setDisplayFrameWithName(kTitles[status]);
}

void KTRechargeLayer::onEnter() {
    KTLayer::onEnter();
    // An opening that named no recipient tops the player up.
    if (!recipientNamed_ && recipientId != GameLayer::instance()->getUserID()) {
        resetRecipient();
        // A gift opening forced the status to 0; it is taken from the player's own count again
        // before the labels are redrawn.
        rechargeStatus = statusForRechargeTimes(record()->getRechargeTimes());
        _updateRechargeStatus();
    }
    // Naming a recipient holds for one entry; the next opening has to name one again.
    recipientNamed_ = false;
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kTopUpCredited, this, &KTRechargeLayer::_onRechargeSuccess);
    // The monthly card message goes straight to recharege because onMonthlyRechargeClick has
    // already chosen the pack; the forever card goes through foreverCharge, which chooses it
    // first.
    bus->registerObserver(kt::msg::kBuyMonthlyCard, this, &KTRechargeLayer::recharege);
    bus->registerObserver(kt::msg::kBuyForeverCard, this, &KTRechargeLayer::foreverCharge);
    post(kt::msg::kCoverScreenShown);
}

void KTRechargeLayer::onExit() {
    // Each registration made in onEnter is undone here with the same message, object and method.
    // One added there needs its counterpart here.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kTopUpCredited, this, &KTRechargeLayer::_onRechargeSuccess);
    bus->unregisterObserver(kt::msg::kBuyMonthlyCard, this, &KTRechargeLayer::recharege);
    bus->unregisterObserver(kt::msg::kBuyForeverCard, this, &KTRechargeLayer::foreverCharge);
    post(kt::msg::kCoverScreenGone);
    KTLayer::onExit();
}

void KTRechargeLayer::onClose() {
    // The base close may drop the last reference. Without this one the destructor could run inside
    // it and set openType to 0 before the test below, and the monthly window would not be asked
    // for.
    const engine::RefPtr<KTRechargeLayer> self(this);
    KTLayer::onClose();
    if (openType == 1) {
        // Cleared before the message goes out, so that one opening from the monthly window leads
        // back to it once.
        openType = 0;
        post(kt::msg::kMonthlyTopUpOpen);
    }
    post(kt::msg::kTopUpClosed);
}

// The credit message is not read for what was bought; selectedPack, left from the last choice,
// tells it. Packs 0 to 5 need just the redraw, the monthly card opens its window and the forever
// card hides its button.
void KTRechargeLayer::_onRechargeSuccess(engine::Object*) {
    rechargeStatus = statusForRechargeTimes(record()->getRechargeTimes());
    _updateRechargeStatus();
    if (selectedPack == kMonthlyPack) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTMonthlyRecharge::create());
    } else if (selectedPack == kForeverPack && foreverButton) {
        foreverButton->setVisible(false);
    }
}

// With card days left this shows the card and leaves selectedPack as it was. Otherwise the pack is
// chosen before the popup opens, since recharege takes no pack and orders whatever selectedPack
// holds.
void KTRechargeLayer::onMonthlyRechargeClick(engine::Object*) {
    if (record()->getPresentTotalDays() > 0) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTMonthlyRecharge::create());
        return;
    }
    selectedPack = kMonthlyPack;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTMonthlyRechargeInfoPopup::create());
}

// Does not touch selectedPack; foreverCharge sets it when the buy message arrives, so a popup that
// is merely closed changes no choice.
void KTRechargeLayer::foreverChargeBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTForeverRechargeInfoPopup::create());
}

void KTRechargeLayer::foreverCharge(engine::Object*) {
    selectedPack = kForeverPack;
    recharege();
}

void KTRechargeLayer::vipButtDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(ScreenVIP::shared());
}

void KTRechargeLayer::onRechargeItemClick(engine::Object* sender) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    selectedPack = area->getTag();
    // The tag is checked against the six packs before it is used as an index, and the sprite
    // itself may be null.
    if (selectedPack >= 0 && selectedPack < kPacks) {
        if (engine::Sprite* pack = packSprites[static_cast<size_t>(selectedPack)]) {
            // Squeezes the pack to 0.9 of its height and back within 0.2 seconds; the purchase
            // goes on without waiting for it.
            pack->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.1f, 1, 0.9f), engine::ScaleTo::create(0.1f, 1, 1)}));
        }
    }
    // A pack whose gift lists items shows them first; its popup's button goes on.
    const int entry = rechargeStatus == 1 || rechargeStatus == 2 ? rechargeStatus : 0;
    // This local hides the record() function of the namespace above for the rest of the method.
    const Json::Value& record = kt::json::element(KTStatic::shared()->table(KTTable::Charge), selectedPack);
    // The "give" list is indexed by status: entry 1 is the gift of a first top-up, 2 that of the
    // second, 0 that of later ones and of a top-up for another player.
    const Json::Value& gift = kt::json::element(kt::json::member(record, "give"), entry);
    if (!KTRechargeItemPopup::itemGifts(gift).isNull()) {
        // When no popup can be made the code falls through to recharege, so the tap still leads to
        // a purchase.
        if (KTRechargeItemPopup* popup = KTRechargeItemPopup::createWithRechargeItem(selectedPack)) {
            addChild(popup, kPackPopupZ);
            return;
        }
    }
    recharege();
}
