// Floating value changes over the fighters ("+ATK 120", "-DEF 40") and floating icons
// (immunity), added to the battle player; each removes itself when its actions end.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

class MyKeltoSprite;

class MyFightEffectNum : public engine::Layer {
public:
    static constexpr int kZOrder = 2;

    // Side 0 or 1 places the image where that side's hero stands. With an image the widget
    // rises by the attacker picture's height, waits, fades and goes (1.1 s); without one it
    // waits 1 s, fades and goes (1.3 s). Null when it cannot be made.
    static MyFightEffectNum* openHurtValue(int side, int attackerChange, int defenderChange, const char* image);
    ~MyFightEffectNum() override = default;

    virtual bool init(int side, int attackerChange, int defenderChange, const char* image);

    engine::Sprite* getImage() const { return image_; }

    const char* typeName() const override { return "MyFightEffectNum"; }

private:
    MyKeltoSprite* attackerSprite_ = nullptr;
    MyKeltoSprite* defenderSprite_ = nullptr;
    engine::Sprite* image_ = nullptr;
};
