// The push button the alert and many screens put into engine menus: a normal and a
// pressed picture; the pressed one is squeezed to 90 % of its height (from its bottom).
#pragma once

#include <string>

#include "engine/Menu.h"

class MyMenuItemSprite : public engine::MenuItemSprite {
public:
    static constexpr float kPressedScaleY = 0.9f;

    // From two image files.
    static MyMenuItemSprite* create(const char* normalFile, const char* pressedFile, engine::Object* target,
                                    engine::SelMenuHandler handler);
    // From two sprite frames.
    static MyMenuItemSprite* createWithSpriteFrameName(const char* normalFrame, const char* pressedFrame,
                                                       engine::Object* target, engine::SelMenuHandler handler);
    // Takes the pictures, the target and the handler; the item takes the normal picture's
    // size and cascades its colour and opacity to the pictures. Always true.
    virtual bool initMenuItemSprite(engine::Node* normal, engine::Node* pressed, engine::Object* target,
                                    engine::SelMenuHandler handler);

    const char* typeName() const override { return "MyMenuItemSprite"; }

private:
    static MyMenuItemSprite* make(engine::Sprite* normal, engine::Sprite* pressed, engine::Object* target,
                                  engine::SelMenuHandler handler);
};
