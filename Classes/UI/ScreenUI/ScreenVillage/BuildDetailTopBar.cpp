/*
 * Lays a fixed header onto the node the caller passes: each piece is placed from the window's top
 * edge and added as a child of that node, so the header goes when the screen goes.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/BuildDetailTopBar.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

void BuildDetailTopBar::addTo(engine::Node* screen, int level, const std::string& namePicture) {
    const engine::Size win = GameLayer::instance()->winSize;
    const engine::Color3B white(255, 255, 255);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lv->setPosition(20, win.height - 60);
    screen->addChild(lv);
    // The level is turned into text once, here. No pointer to the label is kept, so a level that
    // changes while the screen is open needs the header to be laid again.
    engine::LabelTTF* label =
        BoFont::createStroke(TMFormat("%i", level).c_str(), "FZYHJW.ttf", 12, white, 1, engine::Color3B(0, 0, 0));
    label->setPosition(40, win.height - 60);
    screen->addChild(label);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, white);
    silver->setPosition(70, win.height - 60);
    screen->addChild(silver);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, white);
    gold->setPosition(190, win.height - 60);
    screen->addChild(gold);
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("monsterCurtain.png");
    strip->setPosition(win.width / 2, win.height - 90);
    screen->addChild(strip);
    engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(namePicture);
    name->setPosition(win.width / 2, win.height - 120);
    screen->addChild(name);
}
