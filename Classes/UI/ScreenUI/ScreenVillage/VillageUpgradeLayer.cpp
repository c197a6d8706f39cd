/*
 * Fills a popup for one building from the player record, which gives slot, type and level, and
 * from the static tables, which give the row of the next level. initVillageUpgradeLayer() works
 * out lock, costs and price once and stores them; upgrade() acts on those stored values, so an
 * open popup does not follow later changes of the record. Sending the request changes nothing
 * here. While on screen the popup observes kBuildingReplaced, and that message closes it through
 * the hub.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"

#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

int effectAt(const Json::Value& row, int i) {
    return kt::json::toInt(kt::json::element(kt::json::member(row, "effect"), i));
}

}  // namespace

VillageUpgradeLayer* VillageUpgradeLayer::create() { return engine::createAutoreleased<VillageUpgradeLayer>(); }

// A building at level 4 asks for the stage of level 5, so the icon shows what the upgrade leads to
// and not what stands now.
int VillageUpgradeLayer::nextStage(int type, int level) { return VillageMapBuild::stageFor(type, level + 1); }

// Battle buildings give the first effect that is not 0 among the first four, so {0, -15, 0, 0}
// yields 15. Business buildings read index 1 alone, and other types yield 0. The sign is dropped
// because the number goes into a sentence.
int VillageUpgradeLayer::descriptionNumber(int type, const Json::Value& row) {
    if (KTStatic::buildTypeIsBattle(type)) {
        int n = effectAt(row, 0);
        if (n == 0) n = effectAt(row, 1);
        if (n == 0) n = effectAt(row, 2);
        if (n == 0) n = effectAt(row, 3);
        return std::abs(n);
    }
    if (KTStatic::buildTypeIsBiz(type)) return std::abs(effectAt(row, 1));
    return 0;
}

// create() takes no building, so the caller has to run this before the popup has any content or a
// valid slot.
void VillageUpgradeLayer::initVillageUpgradeLayer(int buildId) {
    // The sheet comes first: the sprites made by frame name below are looked up in loaded sheets.
    use("TP/BuildingUpgrade.plist");
    KTStatic* statics = KTStatic::shared();
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& building = record->getBuildingValueByID(buildId);
    position_ = kt::json::intAt(building, "build_pos");
    const int type = kt::json::intAt(building, "build_index");
    // Rows count from 0 and levels from 1, so rows[level] is the row of the next level: at level
    // 3, rows[3] describes level 4.
    const int level = kt::json::intAt(building, "build_level");
    const Json::Value& rows = statics->getBuildingJson(type);
    const Json::Value& next = kt::json::element(rows, level);

    locked_ = false;
    // The lock needs the config value to be 0 and a next row to exist; at the top level, where
    // level equals the row count, nothing is locked. With a limit of 25, a player of level 24 is
    // locked out and one of level 25 is not.
    if (statics->getConfigData("unlockBuildingLevel") == 0 && level < kt::json::size(rows)) {
        limit_ = kt::json::intAt(next, "limit");
        locked_ = record->getLevel() < limit_;
    }
    const Json::Value& cost = kt::json::member(next, "cost");
    silver_ = kt::json::toInt(kt::json::element(cost, 0));
    gold_ = kt::json::toInt(kt::json::element(cost, 1));
    // Silver wins when both costs are set: silver 500 and gold 20 give a price of 500, silver 0
    // and gold 20 give 20. The coin picture and the check in upgrade() use the same silver_ >= 1
    // test, so all three must change together.
    price_ = silver_ >= 1 ? silver_ : gold_;

    const engine::Size win = GameLayer::instance()->winSize;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), win.width, win.height));
    engine::Sprite* panel = engine::Sprite::create("middleSizeRect.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* inner = engine::Sprite::createWithSpriteFrameName("buildingUpgradeBg1.png");
    inner->setPosition(ps.width / 2, ps.height / 2);
    panel->addChild(inner);

    // Type 3 at stage 2 gives "3_2_icon.png".
    iconName_ = TMFormat("%i_%i_icon.png", type, nextStage(type, level));
    engine::Sprite* icon = engine::Sprite::create(iconName_);
    icon->setPosition(ps.width / 4, ps.height * 0.65f);
    panel->addChild(icon);

    title_ = BoFont::create(TMSafeFormat(statics->getTipByID(kTitleTip), {level + 1}).c_str(), "FZYHJW.ttf", 14,
                            engine::Color3B(255, 255, 255));
    title_->setPosition(ps.width * 0.6f, ps.height * 0.75f);
    panel->addChild(title_);

    engine::Sprite* coin =
        engine::Sprite::createWithSpriteFrameName(silver_ >= 1 ? "common_silver.png" : "common_gold.png");
    coin->setPosition(ps.width * 0.5f, ps.height * 0.6f);
    panel->addChild(coin);
    engine::LabelTTF* price = engine::LabelTTF::create(TMFormat("%i", price_), "FZYHJW.ttf", 12);
    price->setPosition(ps.width * 0.6f, ps.height * 0.6f);
    panel->addChild(price);

    lock_ = nullptr;
    if (locked_) {
        engine::Sprite* shade = engine::Sprite::createWithSpriteFrameName("buildingUpgradeLock.png");
        shade->setPosition(ps.width / 2, ps.height / 2);
        panel->addChild(shade);
        engine::Sprite* padlock = engine::Sprite::create("squadLockIcon.png");
        padlock->setPosition(ps.width / 4, ps.height * 0.65f);
        // Padlock and label are children of the shade but are placed by the panel's size, so the
        // padlock meets the icon when both images are equally large.
        shade->addChild(padlock);
        engine::LabelBMFont* need = engine::LabelBMFont::create(TMFormat("LV: %d", limit_), "buld_huangsezi.fnt");
        need->setPosition(ps.width / 4, ps.height * 0.5f);
        shade->addChild(need);
        lock_ = shade;
    }

    // The wording comes from the current level's row, or from the first row if that has none,
    // while the number comes from the next level's row. It is passed twice to serve a template
    // with two markers.
    std::string templ = kt::json::stringAt(kt::json::element(rows, level - 1), "description");
    if (templ.empty()) templ = kt::json::stringAt(kt::json::element(rows, 0), "description");
    const std::string n = TMFormat("%d", descriptionNumber(type, next));
    description_ =
        BoFont::create(TMStringFromFormat(templ, {n, n}).c_str(), "FZYHJW.ttf", 10, engine::Color3B(255, 255, 255));
    description_->setPosition(ps.width / 2, ps.height / 4);
    panel->addChild(description_);
    engine::Sprite* nextText = engine::Sprite::createWithSpriteFrameName("buildingUpgradeNextLevelText.png");
    nextText->setPosition(ps.width / 2, ps.height / 4 + 20);
    panel->addChild(nextText);

    MyMenuItemSprite* go = MyMenuItemSprite::createWithSpriteFrameName(
        "buildingUpgradeBtn.png", "buildingUpgradeBtn.png", this, engine::selector(&VillageUpgradeLayer::upgrade));
    go->setName("upgrade");
    go->setPosition(ps.width / 2, go->getContentSize().height / 2 + 8);
    engine::Menu* menu = engine::Menu::createWithItem(go);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    _drawCloseBtn();
}

// A locked building never reaches the currency check or the request; it only opens the alert, with
// this popup as its delegate.
void VillageUpgradeLayer::upgrade(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    if (locked_) {
        MyAlertView* alert = MyAlertView::openMyAlertView(
            kLockAlert, TMStringFromFormat(KTStatic::shared()->getTipByID(kLockTip), {TMFormat("%d", limit_)}).c_str(),
            this, "sure", "cancel");
        if (alert) alert->setTag(222);
        return;
    }
    const bool enough =
        silver_ >= 1 ? NotEnoughLayer::openNotEnougnNotice(2, silver_) : NotEnoughLayer::openNotEnougnNotice(3, gold_);
    // The server is told the slot on the map, not the building id given to
    // initVillageUpgradeLayer(). The popup stays open until the replacement message arrives.
    if (enough) KTServerProtocol::sendProtocol_bu("bu", position_, 0, 0);
}

// Only button 0 of the lock alert leads to the VIP screen. Clearing the game layer can remove this
// popup too, so the code after it uses the local hub and no member.
void VillageUpgradeLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag != kLockAlert || alert->pressedTag != 0) return;
    ScreenUI* hub = ScreenUI::instance();
    hub->removeAllGameLayerChildren();
    hub->addScreenUiChild(ScreenVIP::shared());
}

void VillageUpgradeLayer::close() {
    TMSound::shared()->playEffect(kCloseSound);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

void VillageUpgradeLayer::refreshUI(engine::Object*) { close(); }
void VillageUpgradeLayer::onClose() { close(); }

// Registration is paired with onExit() by the same message, object and method; a change to one
// call has to be made in the other, or the observer stays behind with a pointer to this popup.
void VillageUpgradeLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kBuildingReplaced, this, &VillageUpgradeLayer::refreshUI);
}

void VillageUpgradeLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBuildingReplaced, this, &VillageUpgradeLayer::refreshUI);
    KTLayer::onExit();
}
