/*
 * Builds menu items from two pictures. Both factories make the sprites and hand them to make,
 * which squeezes the pressed one and leaves the rest to initMenuItemSprite.
 */
#include "Classes/widgets/MyMenuItemSprite.h"

MyMenuItemSprite* MyMenuItemSprite::make(engine::Sprite* normal, engine::Sprite* pressed, engine::Object* target,
                                         engine::SelMenuHandler handler) {
    pressed->setScaleY(kPressedScaleY);
    auto* item = new MyMenuItemSprite();
    item->initMenuItemSprite(normal, pressed, target, handler);
    item->autorelease();
    return item;
}

MyMenuItemSprite* MyMenuItemSprite::create(const char* normalFile, const char* pressedFile, engine::Object* target,
                                           engine::SelMenuHandler handler) {
    // Two sprites are made even when both names are the same, as the alert passes them: only the
    // pressed one may be squeezed, and a node can have just one parent.
    return make(engine::Sprite::create(normalFile ? normalFile : ""),
                engine::Sprite::create(pressedFile ? pressedFile : ""), target, handler);
}

MyMenuItemSprite* MyMenuItemSprite::createWithSpriteFrameName(const char* normalFrame, const char* pressedFrame,
                                                              engine::Object* target, engine::SelMenuHandler handler) {
    return make(engine::Sprite::createWithSpriteFrameName(normalFrame ? normalFrame : ""),
                engine::Sprite::createWithSpriteFrameName(pressedFrame ? pressedFrame : ""), target, handler);
}

bool MyMenuItemSprite::initMenuItemSprite(engine::Node* normal, engine::Node* pressed, engine::Object* target,
                                          engine::SelMenuHandler handler) {
    initWithNormalSprite(normal, pressed, nullptr, target, handler);
    // The size comes from the unsqueezed picture: with pictures 50 high, the pressed one is drawn
    // 45 high while the item is sized at 50.
    if (normal) setContentSize(normal->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}
