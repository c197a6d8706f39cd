/*
 * Builds a popup from a skill id and a card id and handles its two ways out. init looks up the
 * skill's type, level and name, and lays out all the pieces as children of one backdrop, so they
 * share its coordinates. Cancel just closes the popup. OK first swaps the screen underneath, using
 * the stored card id, and then closes it. Both handlers hold a reference to the popup while they
 * run.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/SkillActiveLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Log.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

// Places, names and attaches a sprite, then returns it so that the caller can line up further
// pieces with it. The sprite must not be null.
engine::Sprite* at(engine::Node* parent, engine::Sprite* sprite, float x, float y, const char* name) {
    sprite->setPosition(x, y);
    sprite->setName(name);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

SkillActiveLayer* SkillActiveLayer::create(int skill, int card) {
    auto* layer = new SkillActiveLayer();
    layer->init(skill, card);
    layer->autorelease();
    return layer;
}

bool SkillActiveLayer::init(int skill, int card) {
    // Both ids are stored before the base set-up, so they are set even when that fails and init
    // returns false.
    skillId = skill;
    cardId = card;
    if (!KTPopup::init(0)) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    // The base popup's own panel is hidden, if there is one; the backdrop made below takes its
    // place.
    if (panel) panel->setVisible(false);

    const engine::Size win = GameLayer::instance()->winSize;
    content = engine::Sprite::create("zd_shenglineirongdi.png");
    content->setPosition(win.width * 0.5f, win.height * 0.4f);
    addChild(content, 1);
    const engine::Size p = content->getContentSize();
    const float wp = p.width, hp = p.height;

    engine::Sprite* banner = engine::Sprite::create("zd_shenglixiaoguo.png");
    // The banner's lower edge lies 30 below the top of the backdrop, whatever its height: at
    // height 100 its centre is at hp + 20 and its lower edge at hp - 30. The title further down
    // uses + 10 instead, which leaves a gap of 10 above the backdrop.
    at(content, banner, wp / 2, hp + banner->getContentSize().height / 2 - 30, "banner");
    BoFlash* win1 = BoFlash::create("win");
    win1->setPosition(banner->getPositionX(), banner->getPositionY() - 120);
    win1->playTo("play");
    win1->setName("win");
    content->addChild(win1);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("spsj_jinengjihuo.png");
    at(content, title, wp / 2, hp + title->getContentSize().height / 2 + 10, "title");
    at(content, engine::Sprite::create("publicArrowIcon.png"), wp / 2, hp / 2 + 40, "arrow");

    KTStatic* st = KTStatic::shared();
    // The type picks the icon and the level picks the badge: type 3 at level 2 gives "buff_3.png"
    // and "skillMark_2.png".
    const int type = st->getCardJsonByInt(7, skillId, "type");
    const int level = kt::json::intAt(st->getSkillMeta(skillId), "level");
    const std::string name = st->getCardJsonByString(7, skillId, "name");
    const std::string icon = "buff_" + std::to_string(type) + ".png";
    const std::string badge = "skillMark_" + std::to_string(level) + ".png";
    struct Side {
        float iconX, badgeX;
        const char* suffix;
    };
    // Both sides show the same skill and differ only in position and name suffix. On a backdrop
    // 300 wide the icons stand at 70 and 210 and the badges at 80 and 220, each badge 15 lower
    // than its icon.
    for (const Side& side : {Side{wp / 2 - 80, wp / 2 - 70, "Left"}, Side{wp / 2 + 60, wp / 2 + 70, "Right"}}) {
        engine::Sprite* i = at(content, engine::Sprite::create(icon), side.iconX, hp / 2 + 40,
                               (std::string("icon") + side.suffix).c_str());
        at(content, engine::Sprite::create(badge), side.badgeX, hp / 2 + 25,
           (std::string("badge") + side.suffix).c_str());
        // The turned plate hangs from the icon's measured height, its centre 10 below the icon's
        // lower edge, so icons of another size still clear that point.
        engine::Sprite* plate = engine::Sprite::create("xlw_mo.png");
        plate->setRotation(90);
        at(content, plate, i->getPositionX(), i->getPositionY() - i->getContentSize().height / 2 - 10,
           (std::string("plate") + side.suffix).c_str());
        engine::LabelTTF* label =
            BoFont::createStroke(name.c_str(), kFont, 10, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
        // The name shares the plate's centre and is added at order 1 so that it draws over the
        // plate.
        label->setPosition(plate->getPosition());
        label->setName(std::string("name") + side.suffix);
        content->addChild(label, 1);
    }
    BoFlash* glow = BoFlash::create("jnjh");
    // These are the coordinates of the right icon in the loop above; if that icon moves, this has
    // to move with it. Order 2 puts the animation over the icon and the name.
    glow->setPosition(wp / 2 + 60, hp / 2 + 40);
    glow->playTo("play");
    glow->setName("jnjh");
    content->addChild(glow, 2);

    engine::LabelTTF* tip = BoFont::create(st->getTipByID(50515).c_str(), kFont, 12, engine::Color3B(0, 0, 0));
    tip->setPosition(wp / 2, hp / 2 - 20);
    tip->setName("tip");
    content->addChild(tip);

    okButton = TMButton::buttonWithSpriteName("publicSureButt.png", kTouchPriority, this,
                                              engine::selector(&SkillActiveLayer::clickOk), 0.9f);
    okButton->setPosition(wp / 2 - 60, hp / 2 - 70);
    okButton->setName("ok");
    content->addChild(okButton, 3);
    cancelButton = TMButton::buttonWithSpriteName("publicCancelButt.png", kTouchPriority, this,
                                                  engine::selector(&SkillActiveLayer::clickCancel), 0.9f);
    cancelButton->setPosition(wp / 2 + 60, hp / 2 - 70);
    cancelButton->setName("cancel");
    content->addChild(cancelButton, 3);
    engine::log("[SCREEN] SkillActiveLayer skill %d card %d", skillId, cardId);
    return true;
}

// Left empty on purpose of the override: the base class's handling of a lifted touch is not
// called, so a touch beside the buttons ends without effect.
void SkillActiveLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {}

void SkillActiveLayer::clickCancel(engine::Object*) {
    // Closing may drop the last other reference to the popup, so this one keeps it alive until the
    // handler returns.
    engine::RefPtr<SkillActiveLayer> keep(this);
    onClose();
}

void SkillActiveLayer::clickOk(engine::Object*) {
    engine::RefPtr<SkillActiveLayer> keep(this);
    ScreenUI* hub = ScreenUI::existing();
    // The star-advance screen is taken away before the skill screen is added. Without a hub
    // neither step happens and the popup only closes.
    if (EvolutionLayer* evolution = EvolutionLayer::instance(); evolution && hub) hub->removeScreenUIChild(evolution);
    // The card is held by value, so it stays usable whatever the following calls do to the record.
    // If the id finds no card, no skill screen opens, but the popup still closes.
    const Json::Value card = static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getCardJson(2, cardId);
    if (card.isObject() && hub) {
        ScreenSkillIntroduce* skills = ScreenSkillIntroduce::create();
        skills->initSkillIntroduce(card);
        hub->addScreenUiChild(skills);
    }
    onClose();
}
