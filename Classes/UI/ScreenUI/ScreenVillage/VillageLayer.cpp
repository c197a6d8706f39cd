/*
 * Assembles the home screen from fixed pieces made at once (strip object, top bar background,
 * launcher, profile button) and three heavier parts: map, strip contents and attributes. Each
 * heavy part is built either inside initVillageLayer or later, one per buildNextPart call, and the
 * member flags together with map_ record what is still missing. When the parts come on the stage,
 * a scheduled tick drives buildNextPart and a touch shield covers the screen until the last part
 * is in. initVillageLayer must run before any of the part builders, because they read topBarBg_
 * and strip_.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"

#include "Classes/UI/ScreenUI/MyDetail/MyDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/ParticleSystem.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// Holds each index from 0 to 7 once, so the creation loop leaves no null entry in attributes_
// before the setPosition calls use them.
constexpr int kAttributeOrder[8] = {2, 3, 4, 0, 1, 5, 6, 7};
constexpr int kShieldZ = 100;

// Takes every touch, before anything else can.
class TouchShield : public TMLayer {
public:
    // Lower priority numbers are served first, so -100000 puts the shield ahead of the map at 2
    // and the launcher's catcher at 1.
    bool init() override {
        if (!TMLayer::init()) return false;
        setTouchPriority(kShieldPriority);
        setIsSwallowTouch(true);
        setTouchEnabled(true);
        return true;
    }
    // Claiming the touch is what lets the swallowing take effect; a false here would pass it on to
    // the layers behind.
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
    const char* typeName() const override { return "TouchShield"; }

private:
    static constexpr int kShieldPriority = -100000;
};

// The row of the lower attributes, which the profile button's bottom edge follows.
float lowAttributesY(float windowHeight) { return windowHeight - 65 - 30; }

}  // namespace

VillageLayer::~VillageLayer() = default;

// Takes a mask of the k...Later bits; 0 builds the whole screen before returning.
void VillageLayer::initVillageLayer(int later) {
    GameLayer* root = GameLayer::instance();
    const float W = root->winSize.width;
    const float H = root->winSize.height;
    ScreenUI* hub = ScreenUI::existing();
    engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    // Without a hub or a notice bar the layout falls back to the top centre of the window and a
    // bar height of 0.
    const engine::Vec2 noticeAt = notice ? notice->getPosition() : engine::Vec2(W / 2, H);
    const float noticeH = notice ? notice->getContentSize().height : 0;

    // The strip exists from here on, though still empty, so the map can be given its pointer even
    // when buildStrip runs later.
    strip_ = engine::adopt(new SquadHeadList());
    strip_->init();

    topBar_ = engine::Layer::create();
    topBarBg_ = engine::Sprite::createWithName("upUIBg.png");
    topBarBg_->setPosition(noticeAt.x, noticeAt.y - noticeH / 2 - topBarBg_->getContentSize().height / 2);
    topBar_->addChild(topBarBg_);

    launcherHolder_ = engine::Layer::create();
    addChild(launcherHolder_, 1);
    VillageMenu* launcher = VillageMenu::shared();
    // The launcher is shared and may still hang on an earlier holder. It must leave that parent
    // before it is added again, and it goes without cleanup so that its actions and schedules
    // survive the move.
    if (launcher->getParent()) launcher->removeFromParentAndCleanup(false);
    launcherHolder_->addChild(launcher);

    // The button reaches from the middle of the notice bar down to the lower attribute row. With H
    // = 480 and a notice 20 high, top is 470, the row is at 385, the height is 85 and the centre
    // lies at 427.5.
    const float top = H - noticeH / 2;
    const float height = top - lowAttributesY(H);
    profile_ =
        TMButton::buttonWithSize(engine::Size(W, height), 0, this, engine::selector(&VillageLayer::showUserInfo), 0.9f);
    profile_->setPosition(W / 2, top - height / 2);
    addChild(profile_, 10);
    addChild(topBar_, 1);

    attributesLeft_ = stripLeft_ = true;
    // The stage bit counts only together with a part bit: 4 alone builds everything now and raises
    // no shield, while 7 leaves all three parts to the ticks.
    onStageLater_ = (later & kOnStageLater) && (later & (kMapLater | kTopLater));
    if (onStageLater_) {
        // Nothing of the game takes a touch until the last part has come.
        shield_ = engine::adopt(new TouchShield());
        shield_->init();
        addChild(shield_.get(), kShieldZ);
    }
    if (!(later & kTopLater)) {
        buildAttributes();
        buildStrip();
    }
    if (!(later & kMapLater)) buildMap();
}

// With everything left, three calls return true and the fourth returns false. The shield goes in
// the same call that completes the screen.
bool VillageLayer::buildNextPart() {
    // The map first, the most of what shows. The strip before the attributes: it remakes the
    // squad table, whose old rows are freed on the frame after, the attributes' lighter one.
    bool built = true;
    if (!map_) {
        buildMap();
    } else if (stripLeft_) {
        buildStrip();
    } else if (attributesLeft_) {
        buildAttributes();
    } else {
        built = false;
    }
    dropShieldIfWhole();
    return built;
}

void VillageLayer::buildAttributes() {
    if (!attributesLeft_) return;
    attributesLeft_ = false;
    const float H = GameLayer::instance()->winSize.height;
    const engine::Vec2 noticeAt(topBarBg_->getPositionX(), 0);
    const engine::Color3B ink(47, 17, 3);
    for (int kind : kAttributeOrder) {
        attributes_[kind] = KTAttributeControl::createWithAttr(kind, ink);
    }
    attributes_[2]->setPosition(5, H - 65);
    attributes_[3]->setPosition(145, H - 45);
    attributes_[4]->setPosition(145, attributes_[3]->getPositionY() - 20);
    attributes_[0]->setPosition(203, H - 40);
    attributes_[1]->setPosition(203, H - 60);
    const float v = lowAttributesY(H);
    // These five go in before the shade and the last three after it; at equal z-order the later
    // child draws on top, so the shade covers only the upper group.
    for (int kind : {2, 3, 4, 0, 1}) topBar_->addChild(attributes_[kind]);
    auto* shade = engine::Sprite::createWithName("someBgEffect.png");
    shade->setPosition(noticeAt.x, v + shade->getContentSize().height);
    topBar_->addChild(shade);
    attributes_[5]->setPosition(20, v);
    attributes_[6]->setPosition(110, v);
    attributes_[7]->setPosition(200, v);
    for (int kind : {5, 6, 7}) topBar_->addChild(attributes_[kind]);

    serverTime_ = engine::LabelTTF::create("", "FZYHJW.ttf", 9);
    serverTime_->setAnchorPoint(engine::Vec2(0, 0));
    serverTime_->setPosition(60, H - 36);
    serverTime_->setColor(engine::Color3B(0, 0, 0));
    topBar_->addChild(serverTime_, 1);
    // Fills the label now; otherwise it would stay blank until the next server-time message.
    updateST();
}

void VillageLayer::buildStrip() {
    if (!stripLeft_) return;
    stripLeft_ = false;
    const float H = GameLayer::instance()->winSize.height;
    // Never added to the scene; it only supplies the cell height. With the bar centred at 400 and
    // 100 high, and a cell 60 high, the strip sits at 400 - 55 + 30 = 375.
    auto* measure = engine::Sprite::createWithName("squadBg_0.png");
    strip_->initSquadHeadList(0, engine::Vec2(topBarBg_->getPositionX(),
                                              topBarBg_->getPositionY() - 0.55f * topBarBg_->getContentSize().height +
                                                  measure->getContentSize().height / 2));
    topBar_->addChild(strip_.get());

    GameLayer* root = GameLayer::instance();
    if (kt::json::stringAt(root->onlineConfig, "isSnowy") == "true") {
        snow_ = engine::Node::create();
        if (auto* flakes = engine::ParticleSystem::create("snowEffect3.plist")) {
            flakes->setPosition(root->winSize.width / 2, H);
            flakes->setRotation(180);
            snow_->addChild(flakes, 0, 1);
        }
        addChild(snow_, 10);
    }
}

// Called after every part, whether a tick or an outside caller built it, so the schedule ends in
// both cases.
void VillageLayer::dropShieldIfWhole() {
    if (!isWhole()) return;
    unschedule(engine::selector(&VillageLayer::buildNextPartNow));
    if (shield_) {
        shield_->removeFromParentAndCleanup(true);
        shield_.reset();
    }
}

void VillageLayer::buildNextPartNow(float) {
    // The frame of the return itself only gets what it made at once; the parts left come a
    // frame each with the ones after.
    if (!laterFrameSkipped_) {
        // With all parts left, tick 1 only sets this flag, tick 2 builds the map, tick 3 the
        // strip, and tick 4 the attributes.
        laterFrameSkipped_ = true;
        return;
    }
    buildNextPart();
}

void VillageLayer::buildMap() {
    if (map_ || !strip_ || !topBarBg_) return;
    map_ = VillageMap::create();
    // Behind the launcher's touch catcher (1): a tap that closes a launcher menu does not
    // also open a slot's ring menu.
    map_->setTouchPriority(kMapTouchPriority);
    // The map hands the strip its presses and its taps that did not drag.
    map_->setSquadHeadListLayer(strip_.get());
    // The lower edge of the bar background: a centre at 400 and a height of 100 give 350.
    map_->setTopBarBottom(topBarBg_->getPositionY() - topBarBg_->getContentSize().height / 2);
    // Drawn under everything else on the screen, as the first child of the lowest order.
    addChild(map_, 0);
}

void VillageLayer::updateST(engine::Object*) {
    // The message can arrive while the attributes are still to come, when there is no label yet.
    if (!serverTime_) return;
    const std::string st = kt::json::stringAt(ReturnBaseData::instance()->readBaseDataJson(), "serverTimeLabel");
    serverTime_->setString(TMFormat("ST:%s", st.c_str()));
}

void VillageLayer::showUserInfo(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(MyDetailLayer::create());
}

void VillageLayer::onEnter() {
    engine::Layer::onEnter();
    // An interval of 0 ticks every frame. Parts already built by hand before the screen enters
    // need no tick.
    if (onStageLater_ && !isWhole()) schedule(engine::selector(&VillageLayer::buildNextPartNow), 0.f);
    TMMessageManager::shared()->registerObserver(kt::msg::kServerTimeChanged, this, &VillageLayer::updateST);
}

void VillageLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kServerTimeChanged, this, &VillageLayer::updateST);
    engine::Layer::onExit();
}
