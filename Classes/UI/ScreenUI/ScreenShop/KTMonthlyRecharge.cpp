/*
 * Builds three popups around the monthly and forever cards and closes them on a touch or a press.
 * The calendar reads the player's "presentGot" text once, in init, and turns each character into a
 * mark, so later changes to the data don't show in an open popup. The two offers only place a
 * button; its handler posts a message and then closes the popup, leaving the purchase to whoever
 * observes that message.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"

#include <algorithm>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// Shared end of the create methods. A popup whose init fails is deleted and null is returned;
// otherwise it is autoreleased, so the caller must add it to a parent or retain it to keep it.
template <class T>
T* made(T* popup) {
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

engine::Vec2 centre() {
    const engine::Size win = GameLayer::instance()->winSize;
    return engine::Vec2(win.width / 2, win.height / 2);
}

}  // namespace

KTMonthlyRecharge* KTMonthlyRecharge::create() { return made(new KTMonthlyRecharge()); }

bool KTMonthlyRecharge::init() {
    if (!KTPopup::init(0)) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    use("TP/MONTH.plist");
    if (panel) panel->setVisible(false);
    calendar = engine::Sprite::createWithSpriteFrameName("cj_30tiandengluhuodong.png");
    calendar->setPosition(centre());
    addChild(calendar, 1);
    const std::string got = kt::json::stringAt(ReturnBaseData::instance()->readBaseDataJson(), "presentGot");
    // Counts the '1' characters of the whole text, today's included: "1011" shows 3. An empty text
    // shows 0 and draws no marks.
    const long days = std::count(got.begin(), got.end(), '1');
    engine::LabelBMFont* count = engine::LabelBMFont::create(std::to_string(days), "buld_30tiandengluhuodong.fnt");
    count->setName("days");
    count->setPosition(165, 423);
    calendar->addChild(count, 1);
    for (size_t i = 0; i < got.size(); ++i) {
        // The last character gets the today mark whatever its value; before it, '1' gets one
        // picture and any other character the other. "1011" gives cj_duihao, cj_chazi, cj_duihao,
        // cj_jintian.
        const char* mark = i + 1 == got.size() ? "cj_jintian.png" : got[i] == '1' ? "cj_duihao.png" : "cj_chazi.png";
        engine::Sprite* m = engine::Sprite::createWithSpriteFrameName(mark);
        const float col = static_cast<float>(i % kMarksPerRow), row = static_cast<float>(i / kMarksPerRow);
        // Coordinates are the calendar picture's own, filled left to right and then downwards.
        // Mark 5 has column 1 and row 1, so it sits at (133, 319).
        m->setPosition(78 + 55 * col, 349 - 30 * row);
        m->setName("day");
        calendar->addChild(m, 1);
    }
    return true;
}

bool KTMonthlyRecharge::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    // onClose may release the popup, so this reference holds it until the method returns.
    const engine::RefPtr<KTMonthlyRecharge> self(this);
    onClose();
    return true;
}

void KTMonthlyRecharge::onClickBg() { onClose(); }

KTMonthlyRechargeInfoPopup* KTMonthlyRechargeInfoPopup::create() { return made(new KTMonthlyRechargeInfoPopup()); }

bool KTMonthlyRechargeInfoPopup::init() {
    if (!KTPopup::init(0)) return false;
    if (panel) panel->setVisible(false);
    use("TP/RECHARGE.plist");
    engine::Layer* scene = ccbReadLayer("ccb/monthly.ccbi");
    if (!scene) {
        engine::log("ccb/monthly.ccbi: the monthly card offer has no scene");
        // An empty layer stands in for the scene, so the popup still opens, with its button in the
        // middle.
        scene = engine::Layer::create();
    }
    addChild(scene, 1);
    engine::Node* holder = scene->getChildByTag(kButtonParentTag);
    // The place is looked up in two steps, and either node may be absent; the button then falls
    // back to the centre.
    engine::Node* place = holder ? holder->getChildByTag(kButtonPlaceTag) : nullptr;
    rechargeButton = TMButton::buttonWithSpriteFrameName(
        "cj_chongzhi.png", 0, this, engine::selector(&KTMonthlyRechargeInfoPopup::onRechargeBtnClick), 0.9f);
    if (place) {
        rechargeButton->setPosition(place->getPosition());
        // The button joins the place's own parent, because the copied position is only valid in
        // that parent's coordinates. It also takes over the z order, and the place itself is
        // hidden.
        place->getParent()->addChild(rechargeButton, place->getZOrder());
        place->setVisible(false);
    } else {
        rechargeButton->setPosition(centre());
        scene->addChild(rechargeButton);
    }
    _drawCloseBtn();
    return true;
}

void KTMonthlyRechargeInfoPopup::onRechargeBtnClick(engine::Object*) {
    // Holds the popup through both the message and the close, either of which may lead to its
    // release.
    const engine::RefPtr<KTMonthlyRechargeInfoPopup> self(this);
    TMMessageManager::shared()->postMessage(kt::msg::kBuyMonthlyCard);
    onClose();
}

KTForeverRechargeInfoPopup* KTForeverRechargeInfoPopup::create() { return made(new KTForeverRechargeInfoPopup()); }

bool KTForeverRechargeInfoPopup::init() {
    if (!KTPopup::init(0)) return false;
    use("TP/RECHARGE.plist");
    use("TP/SC.plist");
    if (panel) panel->setScale(0.9f);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("yongshengzuan.png");
    const engine::Vec2 at = panel ? panel->getPosition() : centre();
    picture->setPosition(at.x, at.y + 5);
    addChild(picture, 1);
    buyButton = TMButton::buttonWithSpriteFrameName("sc_goumaianniu.png", getTouchPriority(), this,
                                                    engine::selector(&KTForeverRechargeInfoPopup::foreverCharge), 0.9f);
    // Measured inside the picture, from its bottom edge: a button 50 high is placed at y 10.
    buyButton->setPosition(picture->getContentSize().width / 2, 0.2f * buyButton->getContentSize().height);
    picture->addChild(buyButton, 1);
    _drawCloseBtn();
    return true;
}

void KTForeverRechargeInfoPopup::foreverCharge(engine::Object*) {
    const engine::RefPtr<KTForeverRechargeInfoPopup> self(this);
    TMMessageManager::shared()->postMessage(kt::msg::kBuyForeverCard);
    onClose();
}
