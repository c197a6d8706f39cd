/*
 * Creates a hero picture whose sprite sheet is held for exactly as long as the sprite exists. The
 * factory picks the picture number, and the init method takes the sheet before it looks up the
 * frame by name.
 */
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

MyKeltoSprite* MyKeltoSprite::createKeltoSprite(int cardIndex) {
    // A hero drawn with another hero's picture names it in "pid".
    const int pid = kt::json::textToInt(kt::json::member(KTStatic::shared()->getHeroJson(cardIndex), "pid"));
    // A pid of 0 means the hero has its own picture: index 1005 with pid 1002 loads
    // "1002_big.png", with pid 0 "1005_big.png".
    const int picture = pid != 0 ? pid : cardIndex;
    auto* sprite = new MyKeltoSprite();
    if (!sprite->initKeltoSprite(TMFormat("%i_big.png", picture).c_str())) {
        delete sprite;
        return nullptr;
    }
    sprite->setScale(1.4f);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.05f));
    sprite->autorelease();
    return sprite;
}

MyKeltoSprite::~MyKeltoSprite() {
    // The name is stored before the base init can fail, so deleting a half-made sprite also gives
    // its sheet back.
    if (!sheetName_.empty()) TMResource::shared()->unuseResource(sheetName_);
}

bool MyKeltoSprite::initKeltoSprite(const char* frameName) {
    frameName_ = frameName ? frameName : "";
    sheetName_ = TMFormat("TP/%s.plist", frameName_.c_str());
    TMResource::shared()->useResource(sheetName_);
    if (!engine::Sprite::init()) return false;
    setDisplayFrameWithName(frameName_);
    return true;
}

void MyKeltoSprite::setOpacity(uint8_t opacity) { engine::Sprite::setOpacity(opacity); }

void MyKeltoSprite::setColor(const engine::Color3B& color) { engine::Sprite::setColor(color); }
