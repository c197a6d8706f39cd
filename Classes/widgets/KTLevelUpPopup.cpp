/*
 * Builds the level-up window in init from the player's current level and the static tables, and
 * starts what the level opens only on closing. init hides the yellow panel that KTPopup made and
 * hangs the level's content on background_ and plate_, so positions inside them are relative to
 * those sprites, not to the window. A touch that ends on the popup runs through
 * KTPopup::ccTouchEnded to onClose, which does nothing until isShown is set. onClose then leaves
 * the popup stack, reports the tutorial step and lets followUps pick the tutorials and alerts for
 * the level.
 */
#include "Classes/widgets/KTLevelUpPopup.h"

#include <string>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kDigits = "buld_huangsezi.fnt";
const engine::Color3B kBrown(47, 17, 3);

// The grid place of an unlocked building (three columns).
engine::Vec2 gridPlace(int i) {
    // The integer division picks the row and must happen before the cast to float. Place 4, for
    // example, is column 1 of row 1: x = 41 + 82 = 123, y = 75 - 50 = 25.
    return engine::Vec2(41.f + 82.f * static_cast<float>(i % 3), 75.f - 50.f * static_cast<float>(i / 3));
}

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithName(name); }

}  // namespace

KTLevelUpPopup* KTLevelUpPopup::create() { return engine::createAutoreleased<KTLevelUpPopup>(); }

bool KTLevelUpPopup::init() {
    if (!KTPopup::init(0)) return false;
    // Set before the share button is made further down, because that button takes its priority
    // from getTouchPriority().
    setTouchPriority(-1);
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // Type 0 brings the yellow panel with it; this popup keeps the base's dimming and pop-in but
    // shows its own background instead.
    if (panel) panel->setVisible(false);
    use("TP/SJ.plist");
    use("TP/BuildMenu.plist");

    const engine::Size win = KTKitShell::current()->winSize();
    const int level = ReturnBaseData::instance()->getLevel();
    KTStatic* data = KTStatic::shared();

    background_ = engine::Sprite::createWithName("zd_shenglineirongdi.png");
    background_->setPosition(win.width / 2, 0.4f * win.height);
    background_->setTutorialTag(kBackgroundTutorialTag);
    addChild(background_);
    const engine::Size bs = background_->getContentSize();

    engine::Sprite* glow = engine::Sprite::createWithName("zd_shenglixiaoguo.png");
    // The glow's lower edge reaches 30 below the top edge of the background, while the banner
    // further down stands 10 above that edge.
    glow->setPosition(bs.width / 2, bs.height + glow->getContentSize().height / 2 - 30);
    background_->addChild(glow);
    // The animation is optional: when create gives null, the popup shows without it.
    if (BoFlash* win2 = BoFlash::create("win")) {
        win2->playTo("play");
        win2->setPosition(glow->getPositionX(), glow->getPositionY() - 120);
        background_->addChild(win2);
    }
    engine::Sprite* banner = frameSprite("sj_shengji.png");
    banner->setPosition(bs.width / 2, bs.height + banner->getContentSize().height / 2 + 10);
    background_->addChild(banner);
    plate_ = frameSprite("sj_shengjiwenzi.png");
    const engine::Size ps = plate_->getContentSize();
    plate_->setPosition(bs.width / 2, ps.height / 2 + 20);
    background_->addChild(plate_);

    engine::LabelBMFont* levelLabel = engine::LabelBMFont::create(std::to_string(level), kDigits);
    levelLabel->setName("level");
    levelLabel->setPosition(ps.width - 35, ps.height - 15);
    plate_->addChild(levelLabel);
    // The level rows count from zero, so level 10 reads row 8 for the old limits and row 9 for the
    // new ones.
    const Json::Value& before = data->getLevelJson(level - 2);
    const Json::Value& after = data->getLevelJson(level - 1);
    struct Line {
        const char* key;
        float y;
        int minus;
    };
    // Each line is a config key, its height on the plate and an amount taken off before display.
    // Only buildingSlots has one: a stored 10 is shown as 6.
    for (const Line& line : {Line{"maxEnergy", 172, 0}, Line{"heroSlots", 152, 0}, Line{"buildingSlots", 132, 4}}) {
        int column = 0;
        // The old value goes into the column at x = 155 and the new one at x = 190, so the order
        // of the two rows matters.
        for (const Json::Value* row : {&before, &after}) {
            // Wide, so a value at the int limit still shows its difference.
            const long long shown = static_cast<long long>(kt::json::intAt(*row, line.key)) - line.minus;
            engine::LabelTTF* value = engine::LabelTTF::create(std::to_string(shown), kFont, 12);
            value->setColor(kBrown);
            value->setPosition(column == 0 ? 155.f : 190.f, line.y);
            plate_->addChild(value);
            ++column;
        }
    }

    const Json::Value unlocked = data->getUnlockedBuildingsByLevel(level);
    // Anything but an array counts as no unlocked buildings, and then all six places get the mark.
    const int count = unlocked.isArray() ? static_cast<int>(unlocked.size()) : 0;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 at = gridPlace(i);
        const Json::Value& entry = unlocked[i];
        const std::string name = entry["name"].isString() ? entry["name"].asString() : std::string();
        engine::LabelTTF* nameLabel =
            BoFont::createStroke(name.c_str(), kFont, 18, engine::Color3B(255, 0, 0), 1, engine::Color3B(0, 0, 0));
        // Read before the scaling, so the icon is placed under the name by half of the label's
        // unscaled height.
        const float nameH = nameLabel->getContentSize().height;
        nameLabel->setScale(0.6f);
        nameLabel->setPosition(at);
        engine::Sprite* icon = frameSprite("common_icon_lv.png");
        const engine::Size is = icon->getContentSize();
        icon->setPosition(at.x, at.y - nameH / 2 - is.height / 2);
        // building_level is stored from zero: a stored 0 is shown as level 1.
        engine::LabelBMFont* lv =
            engine::LabelBMFont::create(std::to_string(kt::json::intAt(entry, "building_level") + 1), kDigits);
        lv->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        lv->setPosition(is.width + 8, is.height / 2);
        icon->addChild(lv);
        plate_->addChild(icon);
        plate_->addChild(nameLabel);
    }
    // Fills the rest of the two rows of three. With 4 buildings the marks go to places 4 and 5;
    // with 6 or more the loop does not run.
    for (int k = count; k <= 5; ++k) {
        engine::Sprite* mark = frameSprite("sj_mark.png");
        mark->setPosition(gridPlace(k));
        plate_->addChild(mark);
    }

    const Json::Value& vip = data->table(KTTable::Vip);
    const int vipNow = ReturnBaseData::instance()->getvip_level();
    const int vipRows = vip.isArray() ? static_cast<int>(vip.size()) : 0;
    for (int v = 1; v <= vipRows; ++v) {
        // VIP levels count from one and their rows from zero, hence v - 1. A row is shown when its
        // freeLevel is the new level and it is not below the player's VIP level; an equal one
        // still shows. For a player at VIP 2, a match in row 2 reads "VIP:3".
        if (kt::json::intAt(vip[v - 1], "freeLevel") != level || v < vipNow) continue;
        engine::Sprite* badge = frameSprite("sj_vipdi.png");
        const engine::Size vs = badge->getContentSize();
        engine::LabelBMFont* obtain = engine::LabelBMFont::create("obtain", kDigits);
        obtain->setPosition(vs.width / 2, vs.height / 2 + 10);
        badge->addChild(obtain);
        engine::LabelBMFont* which = engine::LabelBMFont::create(TMFormat("VIP:%i", v), kDigits);
        which->setPosition(vs.width / 2, vs.height / 2 - 10);
        badge->addChild(which);
        badge->setRotation(-15);
        badge->setPosition(45, bs.height / 2 + 30);
        background_->addChild(badge, 2);
    }

    if (!KTKitShell::current()->tutorialShown() && KTKitShell::current()->shareOn()) {
        TMButton* share = TMButton::buttonWithSpriteName("wx_icon.png", getTouchPriority(), this,
                                                         engine::selector(&KTLevelUpPopup::shareDown), 0.9f);
        share->runAction(UIFactory::createUpDownAnimationAction(0.5f));
        share->setPosition(win.width / 2, share->getContentSize().height);
        addChild(share);
    }
    return true;
}

void KTLevelUpPopup::onEnter() {
    if (KTKitShell::current()->inTutorial()) {
        // In the tutorial the popup is there at once: the next tap closes it.
        TMLayer::onEnter();
        // Skipping KTPopup::onEnter also skips the pop-in whose last step sets isShown, so it has
        // to be set here or onClose would refuse every tap.
        isShown = true;
    } else {
        KTPopup::onEnter();
    }
    TMSound::shared()->playEffect("sound/otherSound/os_9.mp3");
}

void KTLevelUpPopup::shareDown(engine::Object* sender) {
    KTKitShell::current()->shareScreenShot(dynamic_cast<TMButton*>(sender));
}

bool KTLevelUpPopup::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// Left empty because the alerts opened in followUps name the hub as their delegate, so their
// answers do not come here.
void KTLevelUpPopup::AlertViewButtDown(MyAlertView*) {}

void KTLevelUpPopup::onClose() {
    // Taps during the 0.4 seconds of the pop-in are dropped here.
    if (!isShown) return;
    // Leaving the popup stack may release us while the follow-ups still run.
    const engine::RefPtr<KTLevelUpPopup> hold(this);
    KTPopup::onClose();
    // The current step is reported before followUps, which may start a new tutorial.
    KTKitShell::current()->tutorialStepDone();
    followUps(ReturnBaseData::instance()->getLevel());
}

void KTLevelUpPopup::followUps(int level) {
    KTKitShell* shell = KTKitShell::current();
    MyAlertViewDelegate* hub = shell->hubAlertDelegate();
    const Json::Value& train = KTStatic::shared()->getConfigJson("itemtrain");
    // -1 stands for a missing or non-integer setting and matches no player level.
    const int openLevel = train.isObject() && train["openlevel"].isInt() ? train["openlevel"].asInt() : -1;
    auto village = [shell](bool announce) { shell->showVillage(announce); };
    auto tutorial = [shell](int step) { shell->startTutorial(step); };
    // The first match wins, so the order counts when openlevel equals a fixed level: at 20 the
    // fixed tutorial 110 runs, but at 25 the configured one, 139, runs instead of 117.
    if (level == 4 || level == 7 || level == 10 || level == 15) {
        village(true);
        tutorial(-1);
    } else if (level == 20) {
        village(true);
        tutorial(110);
    } else if (level == openLevel) {
        village(true);
        tutorial(139);
    } else if (level == 25) {
        village(false);
        tutorial(117);
    } else if (level == 28) {
        village(true);
        tutorial(122);
    } else if (level == 30) {
        village(true);
        tutorial(130);
    } else if (level == 40) {
        village(true);
        tutorial(135);
    }
    // These multiples of five start a tutorial above and so get no gift alert: level 35 opens the
    // alert, level 30 does not. The configured openlevel is not part of this list.
    const bool tutorialFive = level == 10 || level == 15 || level == 20 || level == 25 || level == 30 || level == 40;
    if (level % 5 == 0 && !tutorialFive) {
        const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(50256), {std::to_string(level)});
        MyAlertView::openMyAlertView("levelup_reward", text.c_str(), hub, "sure", "cancel");
    }
    // 6 is no multiple of five, so this alert and the gift alert cannot open together.
    if (level == 6) {
        MyAlertView::openMyAlertView("levelUp6", KTStatic::shared()->getTipByID(50718).c_str(), hub, "sure", nullptr);
    }
}
